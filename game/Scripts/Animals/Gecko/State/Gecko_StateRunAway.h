#pragma once
// RunAway (animator 2, "triggerTwo"): the gecko turns visible and runs straight away from
// the hole's centre at `runSpeed`, sliding along the edges of its rectangle instead of
// leaving it, until it is at least one unit beyond the rim; then it idles.
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "game/Scripts/Animals/AnimalStateBase.h"

namespace engine {
class Material;
class Rigidbody;
}  // namespace engine

namespace game {

class PlayerController;

class Gecko_StateRunAway : public AnimalStateBase {
public:
    engine::Vector4 moveBound;  // the gecko's, copied on every entry
    engine::Rigidbody* rb;
    PlayerController* playerController = nullptr;  // the hole, looked up on first entry
    engine::Material* material;
    float targetAlpha = 1;
    float fade = 0.01f;   // opacity per frame
    float runSpeed = 2;   // units per second

    Gecko_StateRunAway(Animal* animal, engine::Rigidbody* rb, engine::Material* material);
    void EnterState(float toNextTimeMin, float toNextTimeMax) override;
    engine::Routine RunAwayIE();
    // Fade in: always from 0.2 to 1.
    engine::Routine AlphaIE();
    // Zeroes the components that would take the gecko out of its rectangle.
    void VelocityInBound(engine::Vector3& velocity) const;
};

}  // namespace game
