#pragma once
// Animal: the behaviour of an animal's scene object (base of Gecko and Sparrow), driven by
// a small state machine: `allState` maps state numbers to state objects, `currState` is the
// one entered last, and ChangeState leaves it and enters the next (again, if it is the same
// one). The animator beside the behaviour gets the state's "stateID" and the triggers
// "triggerOne", "triggerTwo", "triggerThree" (their parameter ids in `triggers`, in order).
//
// Main thread only. A switch may come from inside a routine of the state being left: the
// exit stops that routine, which does not resume.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Scripts/Animals/AnimalStateBase.h"
#include "game/Scripts/Animals/AnimalStateEnum.h"

namespace engine {
class Animator;
}

namespace game {

class Animal : public engine::Behaviour {
public:
    int stateID = 0;              // parameter id of "stateID"
    std::vector<int> triggers;    // parameter ids of "triggerOne", "triggerTwo", "triggerThree"
    engine::Animator* animator = nullptr;  // on the same object; null if it has none
    std::map<AnimalStateEnum, std::unique_ptr<AnimalStateBase>> allState;
    AnimalStateEnum currState = AnimalStateEnum::None;
    bool isRunAway = false;  // set by a tap; the sparrow's hop reads and clears it

    Animal() = default;
    // A copy (Instantiate) starts without states: they are built for each animal.
    Animal(const Animal& other) : engine::Behaviour(other) {}

    void Awake() override;

    // Exits the current state (if registered) and enters `stateEnum` with the times 3 and
    // 10 s. A state the animal lacks is a programming error: it is logged and the animal
    // stays in its current state.
    void ChangeState(AnimalStateEnum stateEnum);

    // The registered state of that number, or null.
    AnimalStateBase* State(AnimalStateEnum stateEnum) const;
    // Registers (or replaces) a state built with this animal as owner.
    template <class S, class... Args>
    S* AddState(AnimalStateEnum stateEnum, Args&&... args) {
        auto state = std::make_unique<S>(this, std::forward<Args>(args)...);
        S* raw = state.get();
        allState[stateEnum] = std::move(state);
        return raw;
    }
    // Fires trigger `index` (0, 1 or 2) on the animator.
    void FireTrigger(int index);
};

}  // namespace game
