#pragma once
// Sparrow: a bird perched above the ground of area 1 (type name "Sparrow"). Its states,
// move box, flight end points and transition lists are given by the spawner per set-up. A
// tap startles it; anything leaving its trigger (whatever it sits on falling away, another
// bird hopping off) makes it take off, unless it flies already. A perch that is taken out
// of play (deactivated or destroyed) counts as leaving: the physics drops such contacts
// without a leave event, so the sparrow keeps its own list of what touches its trigger.
//
// The model: colliders for taps, a trigger reaching into its perch, a kinematic body and
// an Animator. Main thread only.
#include <vector>

#include "engine/core/Ref.h"
#include "game/Scripts/Animals/Animal.h"

namespace engine {
class Collider;
}

namespace game {

class Sparrow : public engine::ComponentOf<Sparrow, Animal> {
public:
    static constexpr const char* kTypeName = "Sparrow";

    Sparrow() = default;
    Sparrow(const Sparrow& other) : engine::ComponentOf<Sparrow, Animal>(other) {}

    void OnTap() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    // Looks for touching colliders that were taken out of play.
    void FixedUpdate() override;

private:
    void Disturbed();

    std::vector<engine::Ref<engine::Collider>> touching_;  // in the trigger now
};

}  // namespace game
