/*
 * Walks the gecko to a random point. Entry draws the target from the rectangle and starts MoveIE,
 * which fixes direction and time limit once, then sets the body's velocity frame by frame. Arrival
 * and time running out both lead to Idle.
 */
#include "game/Scripts/Animals/Gecko/State/Gecko_StateMove.h"

#include "engine/core/Transform.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/Scripts/Animals/Animal.h"

namespace game {

using engine::Vector3;

Gecko_StateMove::Gecko_StateMove(Animal* animal, engine::Rigidbody* rb, engine::Vector4 moveBound)
    : AnimalStateBase(animal), rb(rb), moveBound(moveBound) {
    animatorStateID = 2;
}

void Gecko_StateMove::EnterState(float toNextTimeMin, float toNextTimeMax) {
    AnimalStateBase::EnterState(toNextTimeMin, toNextTimeMax);
    nextState = AnimalStateEnum::Idle;
    animal->FireTrigger(0);
    const float x = engine::Random::Range(moveBound.x, moveBound.z);
    const float z = engine::Random::Range(moveBound.y, moveBound.w);
    targetPos = Vector3(x, 0, z);
    animal->StartRoutine(MoveIE());
}

engine::Routine Gecko_StateMove::MoveIE() {
    engine::Transform* t = animal->transform();
    // The target lies at height 0, so any height of the gecko counts in the distance.
    const Vector3 toTarget = targetPos - t->position();
    const float distance = toTarget.Magnitude();
    // A zero distance would otherwise divide by zero.
    const Vector3 dir = distance > 0.00001f ? toTarget / distance : Vector3::Zero();
    // Heads the way it walks.
    if (Vector3 flat(dir.x, 0, dir.z); flat.SqrMagnitude() > 1e-8f)
        t->SetRotation(engine::Quaternion::LookRotation(flat));
    // A target 5 units off gets 5 / 0.5 + 2 = 12 seconds; without a limit a blocked gecko would
    // keep pushing.
    const float giveUpAfter = distance / walkSpeed + giveUpSlack;
    float walked = 0;
    do {
        Vector3 v = dir * walkSpeed;
        if (rb) {
            v.y = rb->velocity().y;
            rb->SetVelocity(v);
        }
        co_await engine::NextFrame{};
        walked += engine::Time::DeltaTime();
    } while (Vector3::Distance(t->position(), targetPos) > 1 && walked < giveUpAfter);
    animal->ChangeState(nextState);
}

}  // namespace game
