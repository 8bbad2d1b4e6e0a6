/*
 * Starts a fade on entry that lowers the opacity frame by frame; no timer runs, so the gecko stays
 * until another event changes its state.
 */
#include "game/Scripts/Animals/Gecko/State/Gecko_StateIdle.h"

#include "engine/render/Material.h"
#include "game/Scripts/Animals/Animal.h"

namespace game {

Gecko_StateIdle::Gecko_StateIdle(Animal* animal, engine::Material* material)
    : AnimalStateBase(animal), material(material) {}

void Gecko_StateIdle::EnterState(float toNextTimeMin, float toNextTimeMax) {
    AnimalStateBase::EnterState(toNextTimeMin, toNextTimeMax);
    animal->StartRoutine(AlphaIE());
}

engine::Routine Gecko_StateIdle::AlphaIE() {
    float current = 1;
    do {
        current -= fade;
        if (material) material->SetFloat("_Alpha", current);
        co_await engine::NextFrame{};
    } while (current > targetAlpha);
    // Lands exactly on the target, since the last step may have gone slightly below it.
    if (material) material->SetFloat("_Alpha", targetAlpha);
}

}  // namespace game
