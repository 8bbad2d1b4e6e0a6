/*
 * Caches the animator and its parameter ids on waking, then switches between the registered
 * states.
 */
#include "game/Scripts/Animals/Animal.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace game {

void Animal::Awake() {
    stateID = engine::Animator::StringToHash("stateID");
    triggers = {engine::Animator::StringToHash("triggerOne"),
                engine::Animator::StringToHash("triggerTwo"),
                engine::Animator::StringToHash("triggerThree")};
    animator = gameObject()->GetComponent<engine::Animator>();
    // Drops states added before Awake, so AddState has to come after it.
    allState.clear();
}

AnimalStateBase* Animal::State(AnimalStateEnum stateEnum) const {
    auto it = allState.find(stateEnum);
    return it == allState.end() ? nullptr : it->second.get();
}

void Animal::ChangeState(AnimalStateEnum stateEnum) {
    AnimalStateBase* next = State(stateEnum);
    if (!next) {
        engine::Debug::LogError(gameObject()->name() + ": no state " + ToString(stateEnum) +
                                ", staying in " + ToString(currState));
        return;
    }
    // The next state was looked up before this exit, so an unknown one leaves the current state
    // running.
    if (AnimalStateBase* current = State(currState)) current->ExitState();
    // Set before EnterState, so a switch made from within it exits the state just entered.
    currState = stateEnum;
    next->EnterState(3, 10);
}

void Animal::FireTrigger(int index) {
    // at() throws for an index outside 0 to 2, but only when there is an animator.
    if (animator) animator->SetTrigger(triggers.at(static_cast<size_t>(index)));
}

}  // namespace game
