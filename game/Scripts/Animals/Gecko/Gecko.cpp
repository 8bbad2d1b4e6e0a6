/*
 * Places a pooled gecko and turns engine events into state changes. Awake gives the gecko its own
 * material, then Init builds the states once and hands them that material and the body, so Awake
 * must have run first. After that a trigger contact, a tap and a deactivation each request a state
 * through ChangeState, and all three requests are held back until the states exist.
 */
#include "game/Scripts/Animals/Gecko/Gecko.h"

#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Scripts/Animals/Gecko/State/Gecko_StateClicked.h"
#include "game/Scripts/Animals/Gecko/State/Gecko_StateDestroy.h"
#include "game/Scripts/Animals/Gecko/State/Gecko_StateFall.h"
#include "game/Scripts/Animals/Gecko/State/Gecko_StateIdle.h"
#include "game/Scripts/Animals/Gecko/State/Gecko_StateJump.h"
#include "game/Scripts/Animals/Gecko/State/Gecko_StateMove.h"
#include "game/Scripts/Animals/Gecko/State/Gecko_StateRunAway.h"

namespace game {

void Gecko::Awake() {
    Animal::Awake();
    const auto& children = transform()->children();
    if (!children.empty())
        skinnedMeshRenderer =
            children.front()->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    // The copy keeps one gecko's fade from showing on others that share the material.
    if (skinnedMeshRenderer && skinnedMeshRenderer->sharedMaterial())
        skinnedMeshRenderer->SetSharedMaterial(
            std::make_shared<engine::Material>(*skinnedMeshRenderer->sharedMaterial()));
}

void Gecko::Init(engine::Vector3 pos, engine::Quaternion rotate, engine::Vector4 bound) {
    transform()->SetPosition(pos);
    transform()->SetRotation(rotate);
    moveBound = bound;
    auto* rb = gameObject()->GetComponent<engine::Rigidbody>();
    // A reused body may still carry the speed of its last fall.
    if (rb) rb->SetVelocity(engine::Vector3::Zero());
    if (!isInit) {
        // The states keep this raw pointer, so the renderer must go on holding the same material,
        // or they could be left with a dangling one.
        engine::Material* material =
            skinnedMeshRenderer ? skinnedMeshRenderer->sharedMaterial().get() : nullptr;
        AddState<Gecko_StateIdle>(AnimalStateEnum::Idle, material);
        AddState<Gecko_StateClicked>(AnimalStateEnum::Clicked);
        AddState<Gecko_StateMove>(AnimalStateEnum::Move, rb, moveBound);
        AddState<Gecko_StateRunAway>(AnimalStateEnum::RunAway, rb, material);
        AddState<Gecko_StateJump>(AnimalStateEnum::Jump);
        AddState<Gecko_StateFall>(AnimalStateEnum::Fall);
        AddState<Gecko_StateDestroy>(AnimalStateEnum::Destroy);
        isInit = true;
    } else {
        // A gecko handed out again walks inside the rectangle it is given now.
        static_cast<Gecko_StateMove*>(State(AnimalStateEnum::Move))->moveBound = moveBound;
    }
}

void Gecko::OnTriggerEnter(engine::Collider* other) {
    if (isInit && other->CompareTag("Player")) ChangeState(AnimalStateEnum::RunAway);
}

void Gecko::OnTap() {
    isRunAway = true;
    if (isInit) ChangeState(AnimalStateEnum::Clicked);
}

// Moving to the empty Destroy state makes the old state's exit stop the running routines.
void Gecko::OnDisable() {
    // A gecko the pool made but never handed out has no states to leave.
    if (isInit) ChangeState(AnimalStateEnum::Destroy);
}

ENGINE_REGISTER_COMPONENT(Gecko)

}  // namespace game
