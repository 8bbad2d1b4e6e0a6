/*
 * Connects the App's module calls to the PhysicsWorld that the module owns, which does the
 * stepping and the queries. Tap adds the step from screen point to ray, using a provider shared by
 * the whole process.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

PhysicsModule* g_module = nullptr;

// Built on first use, so a provider can be set before a module exists, and it outlasts each
// module.
PhysicsModule::TapRayProvider& TapRays() {
    static PhysicsModule::TapRayProvider provider;
    return provider;
}

}  // namespace

PhysicsModule::PhysicsModule(App&) : world_(std::make_unique<PhysicsWorld>()) {
    g_module = this;
}

PhysicsModule::~PhysicsModule() {
    // A module constructed later has taken over the pointer, and destroying this one must not
    // clear it.
    if (g_module == this) g_module = nullptr;
}

PhysicsModule* PhysicsModule::Current() {
    return g_module;
}

void PhysicsModule::SetTapRayProvider(TapRayProvider provider) {
    TapRays() = std::move(provider);
}

void PhysicsModule::Sync() {
    world_->Sync();
}

std::optional<RaycastHit> PhysicsModule::Raycast(const Ray& ray, float maxDistance, uint32_t mask) {
    return world_->Raycast(ray, maxDistance, mask);
}

Vector3 PhysicsModule::gravity() const {
    return world_->gravity();
}
void PhysicsModule::SetGravity(const Vector3& g) {
    world_->SetGravity(g);
}
PhysicsStats PhysicsModule::Stats() const {
    return world_->Stats();
}

size_t PhysicsModule::PairsWith(const Collider& collider, uint32_t groups) {
    return world_->PairsWith(collider, groups);
}

bool PhysicsModule::Tap(Vector2 screenPos) {
    // Calling an empty std::function would throw.
    if (!TapRays()) return false;
    std::optional<Ray> ray = TapRays()(screenPos);
    if (!ray) return false;
    std::optional<RaycastHit> hit =
        world_->Raycast(*ray, Mathf::Infinity, CollisionGroup::Tappable);
    if (!hit) return false;
    // The tap counts as taken once a collider is hit, even if its object has no live behaviour.
    hit->collider->gameObject()->ForEachLiveBehaviour([](Behaviour* b) { b->OnTap(); });
    return true;
}

void PhysicsModule::FixedStep(float dt) {
    world_->Step(dt);
}

ENGINE_REGISTER_MODULE(PhysicsModule)

}  // namespace engine
