#pragma once
// Fly (animator 3): a flight along a quadratic Bézier curve from where the sparrow is to an
// end point, at `speed` along the straight line (the curve climbs steeply, then glides).
// The first flight goes to the first end point and ends in Destroy, or in Idle when a
// second end point is set; any later flight goes to the second end point (or, when there
// is none, to the first again) and ends in Destroy. A flight that starts at its end
// arrives on the next frame.
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Animals/AnimalStateBase.h"

namespace game {

class Sparrow_StateFly : public AnimalStateBase {
public:
    engine::Vector3 oneBezierPointEnd, twoBezierPointEnd;  // zero: no second end point
    int flyCount = 0;       // flights begun; never reset
    float currLength = 0;   // distance flown along the current flight
    float speed = 20;       // units per second

    Sparrow_StateFly(Animal* animal, engine::Vector3 oneBezierPointEnd,
                     engine::Vector3 twoBezierPointEnd);
    void EnterState(float toNextTimeMin, float toNextTimeMax) override;
    engine::Routine FlyIE(engine::Vector3 bezierEndPoint);

private:
    bool HasSecondEnd() const;
};

}  // namespace game
