/*
 * Plays a hop as one routine spread over several frames: EnterState chooses the next state and
 * starts DoIE, which draws a target, turns, fires a trigger, moves and then asks the animal for
 * the next state itself. Through the shared hopRoutine handle, ExitState stops a hop that is cut
 * short.
 */
#include "game/Scripts/Animals/Sparrow/State/Sparrow_StateMove.h"

#include "engine/core/Transform.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/Scripts/Animals/Animal.h"
#include "game/Scripts/Animals/Sparrow/State/SparrowLog.h"

namespace game {

using engine::Vector3;

Sparrow_StateMove::Sparrow_StateMove(Animal* animal, Vector3 rangeMin, Vector3 rangeMax)
    : AnimalStateBase(animal), rangeMin(rangeMin), rangeMax(rangeMax) {
    animatorStateID = 1;
}

void Sparrow_StateMove::EnterState(float toNextTimeMin, float toNextTimeMax) {
    AnimalStateBase::EnterState(toNextTimeMin, toNextTimeMax);
    nextState = PickNext();
    engine::Debug::Log(SparrowStateLine("Sparrow_StateMove", nextState, toNextStateTime));
    hopRoutine = animal->StartRoutine(DoIE());
}

void Sparrow_StateMove::ExitState() {
    AnimalStateBase::ExitState();
    if (hopRoutine) animal->StopRoutine(hopRoutine);
    hopRoutine = {};
}

int Sparrow_StateMove::MoveAnimation() {
    int index = 0;
    if (animal->isRunAway) index = engine::Random::Range(1, 3);
    animal->isRunAway = false;
    animal->FireTrigger(index);
    return index;
}

engine::Routine Sparrow_StateMove::DoIE() {
    engine::Transform* t = animal->transform();
    const float x = engine::Random::Range(rangeMin.x, rangeMax.x);
    const float z = engine::Random::Range(rangeMin.z, rangeMax.z);
    const Vector3 target(x, rangeMin.y, z);
    const Vector3 toTarget = target - t->position();
    const float distance = toTarget.Magnitude();
    // A target this close is not divided by its distance; dir becomes zero, which leaves the angle
    // at 0 and the position unchanged.
    dir = distance > 0.00001f ? toTarget / distance : Vector3::Zero();

    const engine::Quaternion start = t->rotation();
    float angle = 0;
    if (dir.Magnitude() >= engine::Mathf::AngleLengthEpsilon)
        angle = engine::Mathf::Acos(engine::Mathf::Clamp(Vector3::Dot(Vector3::Forward(), dir) /
                                                             dir.Magnitude(),
                                                         -1.0f, 1.0f)) *
                engine::Mathf::Rad2Deg;
    // Acos gives 0 to 180 degrees without a side, so the sign of x supplies it: dir (1, 0, 0)
    // turns to +90, (-1, 0, 0) to -90.
    const engine::Quaternion end =
        engine::Quaternion::AngleAxis(dir.x > 0 ? angle : -angle, Vector3::Up());
    float time = 0, turned = 0;
    do {
        time += engine::Time::DeltaTime();
        turned = time * rotateSpeed;
        t->SetRotation(engine::Quaternion::Slerp(start, end, turned));
        co_await engine::NextFrame{};
    } while (turned < 1);
    t->SetRotation(end);

    // The run-away flag is read only now, after the turn, so a tap during the turn still makes
    // this hop the fast one.
    const float speed = MoveAnimation() > 0 ? moveSpeed * 2 : moveSpeed;
    const Vector3 origin = t->position();
    time = 0;
    float covered = 0;
    do {
        time += engine::Time::DeltaTime();
        covered = time * speed;
        t->SetPosition(origin + dir * covered);
        co_await engine::NextFrame{};
    } while (covered < distance);
    t->SetPosition(target);
    // Emptied before the change of state, so that an ExitState it leads to does not stop the
    // routine that is still running here.
    hopRoutine = {};
    animal->ChangeState(nextState);
}

}  // namespace game
