/*
 * Keeps a collider's settings and reports its life and its changes to the current PhysicsWorld,
 * which owns the simulation state behind state_. Setters store the value first and then call
 * ShapeChanged, while the activation and destruction hooks call the world directly. With no
 * current world the settings are still stored, but nothing is reported.
 */
#include "engine/physics/Collider.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Prefab.h"

namespace engine {
namespace {

// A group or mask field: one name or an array of names.
uint32_t ReadGroups(PrefabReader& reader, const char* key, const Json& value) {
    auto one = [&](const Json& name) -> uint32_t {
        if (!name.is_string())
            reader.Fail(std::string("field \"") + key + "\": expected group names");
        auto bits = CollisionGroup::FromName(name.get<std::string>());
        if (!bits)
            reader.Fail(std::string("field \"") + key + "\": unknown collision group \"" +
                        name.get<std::string>() + "\"");
        // Counts on Fail not returning, since bits must hold a value here.
        return *bits;
    };
    if (!value.is_array()) return one(value);
    // Names combine by OR, so bits 1 and 4 give 5; an empty array gives 0, which for "group" means
    // the default by isTrigger.
    uint32_t groups = 0;
    for (const Json& name : value) groups |= one(name);
    return groups;
}

}  // namespace

// Reports only while state_ is still set, and never touches a world that is already gone.
Collider::~Collider() {
    if (state_)
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderDestroyed(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (settings_.isTrigger == trigger) return;
    settings_.isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    settings_.center = center;
    ShapeChanged();
}

// An unset group follows isTrigger, so SetIsTrigger can change the result too.
uint32_t Collider::group() const {
    if (settings_.group) return settings_.group;
    return settings_.isTrigger ? CollisionGroup::Triggers : CollisionGroup::Objects;
}

void Collider::SetGroup(uint32_t groups) {
    settings_.group = groups;
    ShapeChanged();
}

void Collider::SetMask(uint32_t groups) {
    settings_.mask = groups;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // While simulated, the answer is the body the physics took, even if the object has since been
    // reparented.
    if (state_ && state_->role != ColliderState::Role::None)
        return state_->body ? state_->body->rigidbody : nullptr;
    // Otherwise the nearest live Rigidbody counts, starting at the collider's own object; one that
    // isn't live is passed over and the search goes on upwards.
    for (const Transform* t = transform(); t; t = t->parent()) {
        Rigidbody* r = t->gameObject()->GetComponent<Rigidbody>();
        if (r && r->IsLive()) return r;
    }
    return nullptr;
}

bool Collider::CompareTag(std::string_view tag) const {
    return gameObject()->CompareTag(tag);
}
int Collider::layer() const {
    return gameObject()->layer();
}

void Collider::Deserialize(PrefabReader& reader) {
    reader.Read("isTrigger", settings_.isTrigger);
    reader.Read("center", settings_.center);
    Json value;
    if (reader.Read("group", value)) settings_.group = ReadGroups(reader, "group", value);
    if (reader.Read("mask", value)) settings_.mask = ReadGroups(reader, "mask", value);
}

void Collider::OnActivated() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderLive(*this);
}

void Collider::OnDeactivated() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderNotLive(*this);
}

void Collider::OnDestroyed() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderDestroyed(*this);
}

void Collider::ShapeChanged() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return;
    // Without state, a collider that isn't live needs no report: OnActivated makes it later.
    if (state_)
        world->ColliderChanged(*this);
    else if (IsLive())
        world->ColliderLive(*this);  // a mesh collider given its first mesh
}

}  // namespace engine
