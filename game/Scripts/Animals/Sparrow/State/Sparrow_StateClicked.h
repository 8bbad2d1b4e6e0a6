#pragma once
// Clicked (animator 2, "triggerOne"): startled by a tap; after 0.417 s the sparrow goes on
// to a random entry of its transition list.
#include "game/Scripts/Animals/AnimalStateBase.h"

namespace game {

class Sparrow_StateClicked : public AnimalStateBase {
public:
    explicit Sparrow_StateClicked(Animal* animal) : AnimalStateBase(animal) {
        animatorStateID = 2;
    }
    void EnterState(float toNextTimeMin, float toNextTimeMax) override;
};

}  // namespace game
