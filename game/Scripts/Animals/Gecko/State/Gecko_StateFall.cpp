/*
 * Sets the animator id and leaves entry and exit to the base.
 */
#include "game/Scripts/Animals/Gecko/State/Gecko_StateFall.h"

namespace game {

Gecko_StateFall::Gecko_StateFall(Animal* animal) : AnimalStateBase(animal) {
    animatorStateID = 4;
}

}  // namespace game
