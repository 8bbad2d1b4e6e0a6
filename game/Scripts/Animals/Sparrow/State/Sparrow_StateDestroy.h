#pragma once
// Destroy: the sparrow's scene object is destroyed (removed at the end of the frame).
#include "game/Scripts/Animals/AnimalStateBase.h"

namespace game {

class Sparrow_StateDestroy : public AnimalStateBase {
public:
    explicit Sparrow_StateDestroy(Animal* animal) : AnimalStateBase(animal) {}
    void EnterState(float toNextTimeMin, float toNextTimeMax) override;
};

}  // namespace game
