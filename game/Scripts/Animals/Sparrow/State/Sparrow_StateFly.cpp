/*
 * Flies the sparrow along a curve to an end point chosen by how often it has taken off. EnterState
 * picks the end and the state to follow, and FlyIE then moves and turns the bird frame by frame
 * before making the switch. A first flight leads back to Idle if there is a second end point;
 * other flights lead to Destroy.
 */
#include "game/Scripts/Animals/Sparrow/State/Sparrow_StateFly.h"

#include <array>

#include "engine/core/Transform.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/Scripts/Animals/Animal.h"
#include "game/Scripts/Animals/Sparrow/State/SparrowLog.h"
#include "game/Scripts/MyHelp.h"

namespace game {

using engine::Vector3;

Sparrow_StateFly::Sparrow_StateFly(Animal* animal, Vector3 oneBezierPointEnd,
                                   Vector3 twoBezierPointEnd)
    : AnimalStateBase(animal),
      oneBezierPointEnd(oneBezierPointEnd),
      twoBezierPointEnd(twoBezierPointEnd) {
    animatorStateID = 3;
}

// A second end at the world's origin stands for having none.
bool Sparrow_StateFly::HasSecondEnd() const {
    return (twoBezierPointEnd - Vector3::Zero()).SqrMagnitude() >= 1e-10f;
}

void Sparrow_StateFly::EnterState(float toNextTimeMin, float toNextTimeMax) {
    AnimalStateBase::EnterState(toNextTimeMin, toNextTimeMax);
    engine::Debug::Log(SparrowStateLine("Sparrow_StateFly", nextState, toNextStateTime));
    Vector3 end;
    if (flyCount == 0) {
        end = oneBezierPointEnd;
        nextState = HasSecondEnd() ? AnimalStateEnum::Idle : AnimalStateEnum::Destroy;
    } else {
        // Without a second end point a later flight (one cut short by a tap) goes on to the
        // first one, not to the world's origin.
        end = HasSecondEnd() ? twoBezierPointEnd : oneBezierPointEnd;
        nextState = AnimalStateEnum::Destroy;
    }
    // Counted at take-off, so a flight cut short by a tap still counts.
    ++flyCount;
    animal->StartRoutine(FlyIE(end));
}

engine::Routine Sparrow_StateFly::FlyIE(Vector3 bezierEndPoint) {
    engine::Transform* t = animal->transform();
    currLength = 0;
    const Vector3 start = t->position();
    // Puts the control point at the end's height a tenth of the way along, so the climb comes
    // early: from (0, 2, 0) to (100, 22, 50) it is (10, 22, 5).
    const Vector3 middle(start.x + (bezierEndPoint.x - start.x) * 0.1f, bezierEndPoint.y,
                         start.z + (bezierEndPoint.z - start.z) * 0.1f);
    const std::array<Vector3, 3> points = {start, middle, bezierEndPoint};
    const float distance = Vector3::Distance(start, bezierEndPoint);
    // Avoids dividing by a zero distance below, yet still lets a frame pass before the switch.
    if (distance <= 0.00001f) {
        co_await engine::NextFrame{};
    } else {
        do {
            currLength += engine::Time::DeltaTime() * speed;
            const Vector3 old = t->position();
            t->SetPosition(MyHelp::BezierCurve(points, currLength / distance));
            const Vector3 step = (t->position() - old).Normalized();
            if (step != Vector3::Zero()) t->SetRotation(engine::Quaternion::LookRotation(step));
            co_await engine::NextFrame{};
        } while (currLength <= distance);
    }
    // The loop stops once past the full length, so this sets the exact end.
    t->SetPosition(MyHelp::BezierCurve(points, 1));
    animal->ChangeState(nextState);
}

}  // namespace game
