/*
 * Supplies the shared entry, exit, countdown and random choice that the concrete states build on;
 * a state sets toNextStateTime and nextState before it starts Timer.
 */
#include "game/Scripts/Animals/AnimalStateBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/Scripts/Animals/Animal.h"

namespace game {

void AnimalStateBase::EnterState(float, float) {
    if (animal->animator) animal->animator->SetInteger(animal->stateID, animatorStateID);
}

void AnimalStateBase::ExitState() {
    animal->StopAllRoutines();
}

engine::Routine AnimalStateBase::Timer() {
    do {
        toNextStateTime -= engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    } while (toNextStateTime >= 0);
    // The switch leaves this state, whose exit stops the owner's routines, this one included, so
    // it must stay the last step.
    animal->ChangeState(nextState);
}

AnimalStateEnum AnimalStateBase::PickNext() const {
    if (state_canSwitch.empty()) return AnimalStateEnum::None;
    return state_canSwitch[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(state_canSwitch.size())))];
}

}  // namespace game
