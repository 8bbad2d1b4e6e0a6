#pragma once
// A short jump (animator 3), idle again after 0.471 s. Nothing in the game enters it.
#include "game/Scripts/Animals/AnimalStateBase.h"

namespace game {

class Gecko_StateJump : public AnimalStateBase {
public:
    explicit Gecko_StateJump(Animal* animal);
    void EnterState(float toNextTimeMin, float toNextTimeMax) override;
};

}  // namespace game
