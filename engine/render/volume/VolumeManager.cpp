/*
 * Keeps the live volumes and turns them into blended settings each frame. The render module calls
 * Update, which resets the stack, sorts the volumes by priority and blends the overridden
 * parameters of each contributing profile into the matching stack components. Each blend starts
 * from the result of the one before, so the order of volumes changes the outcome. The live list,
 * the scratch list and the trigger sit in one shared State.
 */
#include "engine/render/volume/VolumeManager.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/platform/App.h"
#include "engine/render/volume/Volume.h"

namespace engine {
namespace {

struct State {
    // Not owned: a Volume adds itself on activation and removes itself no later than its
    // destructor.
    std::vector<Volume*> live;
    std::vector<Volume*> sorted;  // scratch, kept between frames
    Ref<Transform> trigger;
};

State& Global() {
    static State state;
    return state;
}

// Both components are of the same type, so their parameter lists match index for index.
void Blend(VolumeComponent& state, const VolumeComponent& profile, float weight) {
    const auto& into = state.parameters();
    const auto& from = profile.parameters();
    for (size_t i = 0; i < from.size(); ++i) {
        const VolumeParameterBase& p = *from[i].parameter;
        if (!p.overrideState) continue;
        // From a default of 0, a value of 10 at weight 0.5 gives 5, and a later volume's 20 at
        // weight 0.5 then gives 12.5.
        into[i].parameter->BlendToward(p, weight);
        into[i].parameter->overrideState = true;
    }
}

// Rebuilds the global stack in the render phase, ahead of the renderers.
class VolumeModule final : public AppModule {
public:
    explicit VolumeModule(App&) {}
    int Order() const override { return -1000; }
    void Render() override { VolumeManager::Update(); }
};

}  // namespace

VolumeStack& VolumeManager::Stack() {
    static VolumeStack stack;
    return stack;
}

void VolumeManager::Update() {
    Vector3 position;
    const Transform* trigger = Trigger();
    if (trigger) position = trigger->position();
    // A null pointer tells "no trigger" apart from a trigger standing at the origin.
    Update(Stack(), trigger ? &position : nullptr);
}

void VolumeManager::Update(VolumeStack& stack, const Vector3* triggerPosition) {
    State& g = Global();
    stack.Reset();

    // Stable insertion sort by priority: a handful of volumes, and no allocation.
    g.sorted.assign(g.live.begin(), g.live.end());
    // Sorts the scratch copy, because the live list must keep the order of activation that settles
    // ties.
    for (size_t i = 1; i < g.sorted.size(); ++i) {
        Volume* v = g.sorted[i];
        size_t j = i;
        // The strict comparison never moves a volume past one of equal priority: priorities 2, 1,
        // 1 become 1, 1, 2 with the two 1s in their earlier order.
        for (; j > 0 && g.sorted[j - 1]->priority() > v->priority(); --j)
            g.sorted[j] = g.sorted[j - 1];
        g.sorted[j] = v;
    }

    for (Volume* v : g.sorted) {
        const VolumeProfile* profile = v->EffectiveProfile();
        if (!profile) continue;
        float weight = 0.0f;
        if (v->isGlobal())
            weight = v->weight();
        else if (triggerPosition)
            weight = v->WeightAt(*triggerPosition);
        weight = Mathf::Clamp01(weight);
        // Blend sets the override flag at any weight, so a volume with no influence has to be
        // skipped before it.
        if (weight <= 0.0f) continue;
        for (const auto& component : profile->components()) {
            if (!component->active) continue;
            Blend(*stack.FindOrAdd(*component), *component, weight);
        }
    }
}

void VolumeManager::SetTrigger(Transform* trigger) {
    Global().trigger = trigger;
}

Transform* VolumeManager::Trigger() {
    return Global().trigger.Get();
}

const std::vector<Volume*>& VolumeManager::Volumes() {
    return Global().live;
}

void VolumeManager::Register(Volume* volume) {
    Global().live.push_back(volume);
}

void VolumeManager::Unregister(Volume* volume) {
    std::erase(Global().live, volume);
}

ENGINE_REGISTER_MODULE(VolumeModule)

}  // namespace engine
