#pragma once
// Idle (animator 0). With an empty transition list the sparrow rests with no time-out;
// otherwise it moves on after a random time between the entry's two times (3 to 10 s) to
// a random entry of the list.
#include "game/Scripts/Animals/AnimalStateBase.h"

namespace game {

class Sparrow_StateIdle : public AnimalStateBase {
public:
    explicit Sparrow_StateIdle(Animal* animal) : AnimalStateBase(animal) {}
    void EnterState(float toNextTimeMin, float toNextTimeMax) override;
};

}  // namespace game
