/*
 * Replaces the base entry with nothing, so no animator id is written.
 */
#include "game/Scripts/Animals/Gecko/State/Gecko_StateDestroy.h"

namespace game {

Gecko_StateDestroy::Gecko_StateDestroy(Animal* animal) : AnimalStateBase(animal) {}

void Gecko_StateDestroy::EnterState(float, float) {}

}  // namespace game
