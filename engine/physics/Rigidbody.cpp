/*
 * Keeps a body's settings and velocities and passes changes on to the physics world. Setters store
 * the value first; settings then go through SettingsChanged to be queued, while velocities, waking
 * and sleeping act on the Bullet body at once. While state_ is null the stored values stand alone.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

// Reads the velocities through the getters, because a simulated body's current speed lives in
// Bullet and velocity_ may be out of date. state_ keeps its null default, so the copy does not
// share the original's body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf<Rigidbody>(other),
      settings_(other.settings_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (state_)
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyDestroyed(*this);
}

void Rigidbody::SettingsChanged() {
    if (!state_) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyChanged(*this);
}

void Rigidbody::SetMass(float kilograms) {
    settings_.mass = kilograms;
    SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
    return state_ ? bt::FromBt(state_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    // While kinematic the value is only stored and the Bullet body is left alone.
    if (!state_ || settings_.isKinematic) return;
    state_->body->setLinearVelocity(bt::ToBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so without this the new speed
    // would have no effect until something else woke it.
    state_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return state_ ? bt::FromBt(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (!state_ || settings_.isKinematic) return;
    state_->body->setAngularVelocity(bt::ToBt(w));
    state_->body->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (settings_.isKinematic == kinematic) return;
    settings_.isKinematic = kinematic;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool gravity) {
    if (settings_.useGravity == gravity) return;
    settings_.useGravity = gravity;
    SettingsChanged();
}

void Rigidbody::SetDrag(float perSecond) {
    settings_.drag = perSecond;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float perSecond) {
    settings_.angularDrag = perSecond;
    SettingsChanged();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (settings_.freezeRotation == freeze) return;
    settings_.freezeRotation = freeze;
    SettingsChanged();
}

bool Rigidbody::IsSleeping() const {
    // Leaving the world is queued until the next Sync, so a body can still be inWorld after it
    // stops being live; hence both checks.
    return state_ && state_->inWorld && IsLive() &&
           state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (state_ && !settings_.isKinematic) state_->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!state_ || settings_.isKinematic) return;
    // Cleared so that a later wake starts from rest instead of resuming the old motion.
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    state_->body->setActivationState(ISLAND_SLEEPING);
}

// Writes settings_ directly; unlike the setters, it queues no change with the world.
void Rigidbody::Deserialize(PrefabReader& reader) {
    reader.Read("mass", settings_.mass);
    reader.Read("isKinematic", settings_.isKinematic);
    reader.Read("useGravity", settings_.useGravity);
    reader.Read("drag", settings_.drag);
    reader.Read("angularDrag", settings_.angularDrag);
    reader.Read("freezeRotation", settings_.freezeRotation);
}

// Only queues the body, which joins the simulation when the next Sync runs, ahead of a step or
// raycast.
void Rigidbody::OnActivated() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyLive(*this);
}

void Rigidbody::OnDeactivated() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyNotLive(*this);
}

void Rigidbody::OnDestroyed() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyDestroyed(*this);
}

ENGINE_REGISTER_COMPONENT(Rigidbody)

}  // namespace engine
