#include "engine/physics/Rigidbody.h"

#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf<Rigidbody>(other),
      mass_(other.mass_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      freezeRotation_(other.freezeRotation_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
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
    mass_ = kilograms;
    SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
    return state_ ? bt::FromBt(state_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    if (!state_ || isKinematic_) return;
    state_->body->setLinearVelocity(bt::ToBt(v));
    state_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return state_ ? bt::FromBt(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (!state_ || isKinematic_) return;
    state_->body->setAngularVelocity(bt::ToBt(w));
    state_->body->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool gravity) {
    if (useGravity_ == gravity) return;
    useGravity_ = gravity;
    SettingsChanged();
}

void Rigidbody::SetDrag(float perSecond) {
    drag_ = perSecond;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float perSecond) {
    angularDrag_ = perSecond;
    SettingsChanged();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    SettingsChanged();
}

bool Rigidbody::IsSleeping() const {
    return state_ && state_->inWorld && IsLive() &&
           state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (state_ && !isKinematic_) state_->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!state_ || isKinematic_) return;
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    state_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::Deserialize(PrefabReader& reader) {
    reader.Read("mass", mass_);
    reader.Read("isKinematic", isKinematic_);
    reader.Read("useGravity", useGravity_);
    reader.Read("drag", drag_);
    reader.Read("angularDrag", angularDrag_);
    reader.Read("freezeRotation", freezeRotation_);
}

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
