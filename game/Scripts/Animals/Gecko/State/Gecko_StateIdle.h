#pragma once
// Idle (animator 0): the gecko fades from opaque to `targetAlpha` by `fade` a frame and
// stays until it is tapped or the hole comes near. No time-out.
#include "engine/core/Routine.h"
#include "game/Scripts/Animals/AnimalStateBase.h"

namespace engine {
class Material;
}

namespace game {

class Gecko_StateIdle : public AnimalStateBase {
public:
    engine::Material* material;  // the gecko's own copy (may be null: nothing to fade)
    float targetAlpha = 0.2f;
    float fade = 0.01f;  // opacity per frame

    Gecko_StateIdle(Animal* animal, engine::Material* material);
    void EnterState(float toNextTimeMin, float toNextTimeMax) override;
    // Fade out: always from 1, whatever the opacity was; about 80 frames.
    engine::Routine AlphaIE();
};

}  // namespace game
