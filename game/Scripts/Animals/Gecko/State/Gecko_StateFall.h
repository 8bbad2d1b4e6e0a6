#pragma once
// Falling (animator 4): the base entry only. Nothing in the game enters it.
#include "game/Scripts/Animals/AnimalStateBase.h"

namespace game {

class Gecko_StateFall : public AnimalStateBase {
public:
    explicit Gecko_StateFall(Animal* animal);
};

}  // namespace game
