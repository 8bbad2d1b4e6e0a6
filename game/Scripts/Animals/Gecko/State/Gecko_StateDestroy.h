#pragma once
// The gecko is out of play (deactivated): its entry does nothing at all.
#include "game/Scripts/Animals/AnimalStateBase.h"

namespace game {

class Gecko_StateDestroy : public AnimalStateBase {
public:
    explicit Gecko_StateDestroy(Animal* animal);
    void EnterState(float toNextTimeMin, float toNextTimeMax) override;
};

}  // namespace game
