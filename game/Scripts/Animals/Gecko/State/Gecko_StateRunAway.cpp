/*
 * Runs two routines side by side on entry, one steering the gecko away from the hole and one
 * raising its opacity. The steering routine works out a fresh direction each frame, lets
 * VelocityInBound trim it at the edges of the rectangle, and asks for Idle when the gecko is
 * clear. That switch stops the fade as well, finished or not.
 */
#include "game/Scripts/Animals/Gecko/State/Gecko_StateRunAway.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "game/Scripts/Animals/Gecko/Gecko.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/Player/PlayerController.h"

namespace game {

using engine::Vector3;

Gecko_StateRunAway::Gecko_StateRunAway(Animal* animal, engine::Rigidbody* rb,
                                       engine::Material* material)
    : AnimalStateBase(animal), rb(rb), material(material) {
    animatorStateID = 2;
}

void Gecko_StateRunAway::EnterState(float toNextTimeMin, float toNextTimeMax) {
    AnimalStateBase::EnterState(toNextTimeMin, toNextTimeMax);
    if (!playerController && MarchingCube::Instance)
        playerController = MarchingCube::Instance->playerController;
    moveBound = static_cast<Gecko*>(animal)->moveBound;
    animal->FireTrigger(1);
    animal->StartRoutine(RunAwayIE());
    animal->StartRoutine(AlphaIE());
}

// Drops just the outward part, so a gecko past the edge can still come back. With a maximum x of
// 10, a gecko at 10.2 running at (1.6, 1.2) in x and z keeps (0, 1.2).
void Gecko_StateRunAway::VelocityInBound(Vector3& velocity) const {
    const Vector3 p = animal->transform()->position();
    if (p.x >= moveBound.z) {
        if (velocity.x > 0) velocity.x = 0;
    } else if (p.x <= moveBound.x) {
        if (velocity.x < 0) velocity.x = 0;
    }
    if (p.z >= moveBound.w) {
        if (velocity.z > 0) velocity.z = 0;
    } else if (p.z <= moveBound.y) {
        if (velocity.z < 0) velocity.z = 0;
    }
}

engine::Routine Gecko_StateRunAway::RunAwayIE() {
    engine::Transform* t = animal->transform();
    if (!playerController) {  // no hole to run from
        // The wait keeps this switch out of EnterState, which still has AlphaIE to start.
        co_await engine::NextFrame{};
        animal->ChangeState(AnimalStateEnum::Idle);
        co_return;
    }
    engine::Transform* hole = playerController->transform();
    do {
        Vector3 away = t->position() - hole->position();
        away.y = 0;
        const float length = away.Magnitude();
        if (length > 0.00001f) t->SetRotation(engine::Quaternion::LookRotation(away));
        Vector3 velocity = length > 0.00001f ? away / length * runSpeed : Vector3::Zero();
        VelocityInBound(velocity);
        if (rb) {
            // Keeps the body's own vertical speed, so gravity still acts.
            velocity.y = rb->velocity().y;
            rb->SetVelocity(velocity);
        }
        // With a radius of 3 the run ends 4 units from the centre, height difference included.
        co_await engine::NextFrame{};
    } while (Vector3::Distance(t->position(), hole->position()) < playerController->radius + 1);
    animal->ChangeState(AnimalStateEnum::Idle);
}

engine::Routine Gecko_StateRunAway::AlphaIE() {
    float current = 0.2f;
    do {
        current += fade;
        if (material) material->SetFloat("_Alpha", current);
        co_await engine::NextFrame{};
    } while (current < targetAlpha);
    if (material) material->SetFloat("_Alpha", targetAlpha);
}

}  // namespace game
