/*
 * Plays the jump: entry sets the wait and Idle as the next state before starting the inherited
 * Timer, which reads both when it switches.
 */
#include "game/Scripts/Animals/Gecko/State/Gecko_StateJump.h"

#include "game/Scripts/Animals/Animal.h"

namespace game {

Gecko_StateJump::Gecko_StateJump(Animal* animal) : AnimalStateBase(animal) {
    animatorStateID = 3;
}

void Gecko_StateJump::EnterState(float toNextTimeMin, float toNextTimeMax) {
    AnimalStateBase::EnterState(toNextTimeMin, toNextTimeMax);
    toNextStateTime = 0.471f;
    nextState = AnimalStateEnum::Idle;
    animal->FireTrigger(0);
    animal->StartRoutine(Timer());
}

}  // namespace game
