/*
 * Turns taps and lost contacts into state changes. The touch list is filled on entering; a leave
 * event, or a listed collider found gone in FixedUpdate, calls Disturbed.
 */
#include "game/Scripts/Animals/Sparrow/Sparrow.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/resources/ComponentRegistry.h"

namespace game {

void Sparrow::OnTap() {
    isRunAway = true;
    ChangeState(AnimalStateEnum::Clicked);
}

void Sparrow::OnTriggerEnter(engine::Collider* other) {
    touching_.emplace_back(other);
}

void Sparrow::OnTriggerExit(engine::Collider* other) {
    auto it = std::find(touching_.begin(), touching_.end(), other);
    if (it != touching_.end()) touching_.erase(it);
    Disturbed();
}

void Sparrow::FixedUpdate() {
    const size_t before = touching_.size();
    std::erase_if(touching_, [](const engine::Ref<engine::Collider>& c) {
        return !c || !c->IsLive();
    });
    if (touching_.size() != before) Disturbed();
}

// Entering Fly again in mid-air would count a further flight and restart the curve from there.
void Sparrow::Disturbed() {
    if (currState != AnimalStateEnum::Fly) ChangeState(AnimalStateEnum::Fly);
}

ENGINE_REGISTER_COMPONENT(Sparrow)

}  // namespace game
