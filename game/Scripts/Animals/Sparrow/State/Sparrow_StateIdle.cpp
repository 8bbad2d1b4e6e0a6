/*
 * Entry runs the base step, then draws the delay and the next state before it starts the timer
 * routine, so both are set once that runs.
 */
#include "game/Scripts/Animals/Sparrow/State/Sparrow_StateIdle.h"

#include "engine/core/Random.h"
#include "game/Scripts/Animals/Animal.h"

namespace game {

void Sparrow_StateIdle::EnterState(float toNextTimeMin, float toNextTimeMax) {
    AnimalStateBase::EnterState(toNextTimeMin, toNextTimeMax);
    if (state_canSwitch.empty()) return;
    toNextStateTime = engine::Random::Range(toNextTimeMin, toNextTimeMax);
    nextState = PickNext();
    animal->StartRoutine(Timer());
}

}  // namespace game
