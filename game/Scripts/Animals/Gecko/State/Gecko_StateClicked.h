#pragma once
// The gecko flinches at a tap (animator 1), then walks off after 0.417 s.
#include "game/Scripts/Animals/AnimalStateBase.h"

namespace game {

class Gecko_StateClicked : public AnimalStateBase {
public:
    explicit Gecko_StateClicked(Animal* animal);
    void EnterState(float toNextTimeMin, float toNextTimeMax) override;
};

}  // namespace game
