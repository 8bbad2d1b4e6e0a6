/*
 * Entry passes the owner's object to engine::Destroy and skips the base entry.
 */
#include "game/Scripts/Animals/Sparrow/State/Sparrow_StateDestroy.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/Animals/Animal.h"

namespace game {

void Sparrow_StateDestroy::EnterState(float, float) {
    engine::Destroy(animal->gameObject());
}

}  // namespace game
