#pragma once
// Gecko: an animal on the ground of area 0 (type name "Gecko"). Idle it fades to 20 %
// opacity; the hole's trigger touching it makes it run from the hole inside its home
// rectangle until it is clear of the rim; a tap makes it flinch and walk to a random spot
// of the rectangle. The geckos come from the object pool: Init places one each time it is
// handed out, and being deactivated (swallowed, or the turn's end) stops all it was doing.
//
// The model: a first child with a SkinnedMeshRenderer whose material has "_Alpha" (each
// gecko fades its own copy), a Rigidbody, a trigger the hole's trigger can enter, a
// tappable collider, the tag "Animal" and an Animator.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "game/Scripts/Animals/Animal.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class Gecko : public engine::ComponentOf<Gecko, Animal> {
public:
    static constexpr const char* kTypeName = "Gecko";

    // (min x, min z, max x, max z) of the home rectangle, world units.
    engine::Vector4 moveBound;
    engine::SkinnedMeshRenderer* skinnedMeshRenderer = nullptr;  // on the first child
    bool isInit = false;  // the states are built

    Gecko() = default;
    Gecko(const Gecko& other) : engine::ComponentOf<Gecko, Animal>(other) {}

    void Awake() override;
    // Places the gecko and sets its rectangle (the move state's too, on every call); builds
    // the states the first time.
    void Init(engine::Vector3 pos, engine::Quaternion rotate, engine::Vector4 moveBound);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTap() override;
    void OnDisable() override;
};

}  // namespace game
