#pragma once
// Move (animator 2, "triggerOne"): the gecko walks at `walkSpeed` toward a random point of
// its rectangle and idles once within 1 unit of it. Gravity keeps its hold (the vertical
// velocity is the body's own), so a walking gecko still falls into the hole; a target it
// cannot reach (blocked) is given up after the time the walk should take plus
// `giveUpSlack`, and the gecko idles.
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "game/Scripts/Animals/AnimalStateBase.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Gecko_StateMove : public AnimalStateBase {
public:
    engine::Rigidbody* rb;
    engine::Vector4 moveBound;  // (min x, min z, max x, max z); the gecko's, on every Init
    engine::Vector3 targetPos;
    float walkSpeed = 0.5f;    // units per second
    float giveUpSlack = 2.0f;  // seconds

    Gecko_StateMove(Animal* animal, engine::Rigidbody* rb, engine::Vector4 moveBound);
    void EnterState(float toNextTimeMin, float toNextTimeMax) override;
    engine::Routine MoveIE();
};

}  // namespace game
