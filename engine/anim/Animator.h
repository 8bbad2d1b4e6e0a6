#pragma once
// Animator: a state machine that picks which clip the Animation beside it plays, driven
// by integer parameters and triggers set from code.
//
//   static const int kStateId = Animator::StringToHash("stateID");
//   animator->SetInteger(kStateId, 2);
//   animator->SetTrigger(Animator::StringToHash("triggerOne"));
//
// Entering a state plays its clip from the start. Transitions are looked at once a frame,
// after the frame's clips have advanced (the animation module), so a parameter set during
// Update shows in the same frame. Going live (again) resets the parameters to their
// defaults and enters the default state. Prefab fields: see AnimatorController.h.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animation;

class Animator final : public ComponentOf<Animator> {
public:
    static constexpr const char* kTypeName = "Animator";

    Animator() = default;
    Animator(const Animator& other);

    // A parameter's or state's id: a stable 32-bit hash (FNV-1a) of its name.
    static int StringToHash(std::string_view name);

    // Unknown ids are ignored with a warning in the debug log.
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool IsTriggerSet(int id) const;
    bool HasParameter(int id) const;

    // Empty / 0 before the animator has gone live, or without states.
    const std::string& CurrentStateName() const;
    int CurrentStateId() const;
    // Time in the current state over its clip's length (no clip: 1 at once).
    float NormalizedTime() const;

    const AnimatorController* controller() const { return controller_.get(); }

    // Engine side (the animation module): `dt` seconds passed; take a transition if one holds.
    void Step(float dt);

    static const std::vector<Animator*>& Live() { return live_; }

    void Deserialize(PrefabReader& reader) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    bool Holds(const AnimatorTransition& t) const;
    void Enter(int state);
    int* Value(int id, bool trigger);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<int> values_;  // per parameter: the integer, or 1 / 0 for a trigger
    int state_ = -1;
    float stateTime_ = 0;    // seconds in the current state
    float stateLength_ = 0;  // its clip's length
    static inline std::vector<Animator*> live_;
};

}  // namespace engine
