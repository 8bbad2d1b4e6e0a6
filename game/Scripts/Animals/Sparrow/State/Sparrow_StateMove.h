#pragma once
// Move (animator 1): one hop to a random point of the move box. The sparrow turns to face
// it (a turn takes 1 / rotateSpeed s), plays a hop trigger and moves there in a straight
// line: "triggerOne" at moveSpeed, or after a tap "triggerTwo" / "triggerThree" at twice
// that. Then it goes on to a random entry of its transition list.
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Animals/AnimalStateBase.h"

namespace game {

class Sparrow_StateMove : public AnimalStateBase {
public:
    engine::Vector3 dir;                 // the current hop's direction
    engine::Vector3 rangeMin, rangeMax;  // the move box (its y is the perch height)
    float rotateSpeed = 10;              // 1 / seconds a turn takes
    float moveSpeed = 1;                 // units per second
    engine::RoutineHandle hopRoutine;    // the hop under way, or empty

    Sparrow_StateMove(Animal* animal, engine::Vector3 rangeMin, engine::Vector3 rangeMax);
    void EnterState(float toNextTimeMin, float toNextTimeMax) override;
    void ExitState() override;
    // Fires the hop's trigger (0; 1 or 2 after a tap, which it clears) and returns its index.
    int MoveAnimation();
    engine::Routine DoIE();
};

}  // namespace game
