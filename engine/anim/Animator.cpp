/*
 * Runs a state machine that chooses which clip the Animation on the same object plays. Deserialize
 * loads a shared, constant controller, and going live fills the parameter values with defaults and
 * enters the default state. Game code then changes values by hashed id, and Step, run once a frame
 * for each live animator, takes at most one transition whose conditions hold. Parameter values are
 * stored by the parameter's index in the controller, so the two lists must stay in step.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

// The controller is shared, not duplicated. Parameter values and the current state are left at
// their initial settings until the copy goes live.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other), controller_(other.controller_) {}

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // Going through uint8_t keeps bytes above 127 from being sign-extended where char is
        // signed, which would change the id between platforms. The multiplication wraps on
        // purpose, and the resulting id may be negative.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Finds the slot for a parameter of the wanted kind. An unknown id, a missing controller or the
// wrong kind logs a warning and gives nullptr, which the setters take as "do nothing". The pointer
// holds only until values_ is next refilled.
int* Animator::Value(int id, bool trigger) {
    int index = controller_ ? controller_->FindParameter(id) : -1;
    if (index < 0 || controller_->parameters[static_cast<size_t>(index)].trigger != trigger) {
        Debug::LogWarning(std::string("Animator on \"") +
                          (gameObject() ? gameObject()->name() : "?") + "\": no " +
                          (trigger ? "trigger" : "integer") + " parameter with id " +
                          std::to_string(id));
        return nullptr;
    }
    if (values_.size() !=
        controller_->parameters.size()) {  // not live yet: start from the defaults
        values_.clear();
        for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    }
    return &values_[static_cast<size_t>(index)];
}

void Animator::SetInteger(int id, int value) {
    if (int* v = Value(id, false)) *v = value;
}

// Does not check the kind, so a trigger's id reads as 1 or 0. Before the values are filled it
// answers with the default, and an unknown id gives 0 without a warning.
int Animator::GetInteger(int id) const {
    int index = controller_ ? controller_->FindParameter(id) : -1;
    if (index < 0) return 0;
    auto i = static_cast<size_t>(index);
    return i < values_.size() ? values_[i] : controller_->parameters[i].defaultValue;
}

void Animator::SetTrigger(int id) {
    if (int* v = Value(id, true)) *v = 1;
}

void Animator::ResetTrigger(int id) {
    if (int* v = Value(id, true)) *v = 0;
}

bool Animator::IsTriggerSet(int id) const {
    int index = controller_ ? controller_->FindParameter(id) : -1;
    return index >= 0 && static_cast<size_t>(index) < values_.size() &&
           controller_->parameters[static_cast<size_t>(index)].trigger &&
           values_[static_cast<size_t>(index)] != 0;
}

bool Animator::HasParameter(int id) const {
    return controller_ && controller_->FindParameter(id) >= 0;
}

const std::string& Animator::CurrentStateName() const {
    // The result is a reference, so the "no state" answer needs a string that outlives the call.
    static const std::string none;
    return state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : none;
}

int Animator::CurrentStateId() const {
    return state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].id : 0;
}

// Keeps growing past 1 while the state lasts: 1.25 seconds in a state with a 0.5 second clip gives
// 2.5. A length of 0 counts as finished, so an exit time of up to 1 passes at once.
float Animator::NormalizedTime() const {
    return stateLength_ > 0 ? stateTime_ / stateLength_ : 1.0f;
}

// Every condition must hold, along with the exit time if there is one (negative means none). A
// transition from any state back into the current one is skipped unless it allows that; otherwise
// a lasting condition would restart the state each frame.
bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.from == AnimatorTransition::kAnyState && t.to == state_ && !t.canTransitionToSelf)
        return false;
    if (t.exitTime >= 0 && NormalizedTime() < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        int v = values_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::Equals:
                ok = v == c.value;
                break;
            case AnimatorCondition::Mode::NotEqual:
                ok = v != c.value;
                break;
            case AnimatorCondition::Mode::Greater:
                ok = v > c.value;
                break;
            case AnimatorCondition::Mode::Less:
                ok = v < c.value;
                break;
            case AnimatorCondition::Mode::Trigger:
                ok = v != 0;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// The length stays 0 if the state has no clip or the clip can't be found. A state without a clip
// leaves the Animation alone, so whatever it was playing goes on.
void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0;
    stateLength_ = 0;
    const std::string& clip = controller_->states[static_cast<size_t>(state)].clip;
    if (clip.empty()) return;
    if (Animation* a = gameObject()->GetComponent<Animation>()) {
        if (const AnimationClip* c = a->GetClip(clip)) stateLength_ = c->length();
        a->Play(clip);
    }
}

void Animator::Step(float dt) {
    if (!controller_ || state_ < 0) return;
    stateTime_ += dt;
    // The first pass looks only at transitions from any state, the second only at those leaving
    // the current state. A matching "Any" transition therefore wins even if listed last; within a
    // pass, list order decides.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions) {
            bool any = t.from == AnimatorTransition::kAnyState;
            if (any != (pass == 0) || (!any && t.from != state_) || !Holds(t)) continue;
            // Only the transition taken uses up its triggers. A trigger that leads nowhere this
            // frame stays set until a later transition takes it or ResetTrigger clears it.
            for (const AnimatorCondition& c : t.conditions)
                if (c.mode == AnimatorCondition::Mode::Trigger)
                    values_[static_cast<size_t>(c.parameter)] = 0;
            Enter(t.to);
            return;
        }
    }
}

void Animator::Deserialize(PrefabReader& r) {
    for (const char* key : {"parameters", "states", "defaultState", "transitions"}) {
        Json ignored;
        r.Read(key, ignored);  // marks the fields as known; parsed whole below
    }
    try {
        controller_ = AnimatorController::FromJson(r.entry());
    } catch (const std::invalid_argument& e) {
        r.Fail(e.what());
    }
    // Clips are looked up in the Animation beside the animator.
    const Animation* anim = gameObject() ? gameObject()->GetComponent<Animation>() : nullptr;
    // Compares positions in the component list.
    if (anim) {  // components are read in file order: the Animation's clips must be known by now
        const auto& list = gameObject()->components();
        auto at = [&](const Component* c) {
            return std::find_if(list.begin(), list.end(),
                                [&](const auto& p) { return p.get() == c; });
        };
        if (at(anim) > at(this))
            r.Fail("list the Animation before the Animator on \"" + gameObject()->name() + "\"");
    }
    for (const AnimatorState& s : controller_->states) {
        if (s.clip.empty()) continue;
        if (!anim)
            r.Fail("state \"" + s.name + "\" plays clip \"" + s.clip +
                   "\" but the object has no Animation");
        if (!anim->GetClip(s.clip))
            r.Fail("state \"" + s.name + "\": the Animation has no clip \"" + s.clip + "\"");
    }
}

// Values set before this point are discarded. Without a controller or states state_ stays -1,
// which makes Step return at once.
void Animator::OnActivated() {
    live_.push_back(this);
    values_.clear();
    state_ = -1;
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    if (!controller_->states.empty()) Enter(controller_->defaultState);
}

// Only stops the stepping; the last state and values can still be read until the next activation
// resets them.
void Animator::OnDeactivated() {
    std::erase(live_, this);
}

ENGINE_REGISTER_COMPONENT(Animator)

}  // namespace engine
