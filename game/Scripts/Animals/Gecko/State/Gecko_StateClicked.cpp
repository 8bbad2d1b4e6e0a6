/*
 * Plays the flinch: entry sets the wait and the next state first, then starts the inherited Timer,
 * which reads both and makes the switch.
 */
#include "game/Scripts/Animals/Gecko/State/Gecko_StateClicked.h"

#include "game/Scripts/Animals/Animal.h"

namespace game {

Gecko_StateClicked::Gecko_StateClicked(Animal* animal) : AnimalStateBase(animal) {
    animatorStateID = 1;
}

void Gecko_StateClicked::EnterState(float toNextTimeMin, float toNextTimeMax) {
    AnimalStateBase::EnterState(toNextTimeMin, toNextTimeMax);
    toNextStateTime = 0.417f;
    nextState = AnimalStateEnum::Move;
    animal->FireTrigger(0);
    animal->StartRoutine(Timer());
}

}  // namespace game
