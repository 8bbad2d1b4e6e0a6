/*
 * Picks a random follower from the transition list and lets Timer switch to it; the base entry is
 * not called, so the animator id is written here.
 */
#include "game/Scripts/Animals/Sparrow/State/Sparrow_StateClicked.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "game/Scripts/Animals/Animal.h"
#include "game/Scripts/Animals/Sparrow/State/SparrowLog.h"

namespace game {

void Sparrow_StateClicked::EnterState(float, float) {
    toNextStateTime = 0.417f;
    nextState = PickNext();
    animal->StartRoutine(Timer());
    if (animal->animator) animal->animator->SetInteger(animal->stateID, 2);
    animal->FireTrigger(0);
    engine::Debug::Log(SparrowStateLine("Sparrow_StateClicked", nextState, toNextStateTime));
}

}  // namespace game
