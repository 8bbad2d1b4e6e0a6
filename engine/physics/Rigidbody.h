#pragma once
// Rigidbody: makes its object move under the physics simulation. The solid colliders on
// the object and its children (down to the next Rigidbody) form its shape; the centre of
// mass is the volume-weighted centre of those shapes.
//
// The transform and the body stay in step: the simulation writes the object's position and
// rotation after each fixed step, and a script that sets the transform (noticed through
// Transform::Version()) moves the body there at the next step, keeping its velocity.
// A kinematic body is moved only by scripts and pushes dynamic bodies out of its way.
//
// Prefab fields: "mass" (kg, default 1), "isKinematic" (default false), "useGravity"
// (default true), "drag" and "angularDrag" (1/s: the fraction of speed lost per second is
// 1 - e^-drag; defaults 0 and 0.05), "freezeRotation" (default false). Main thread only.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

struct BodyState;

class Rigidbody final : public ComponentOf<Rigidbody> {
public:
    static constexpr const char* kTypeName = "Rigidbody";
    Rigidbody() = default;
    // A copy (Instantiate) has the settings and velocity, not the simulation state.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return settings_.mass; }
    void SetMass(float kilograms);

    // World space, m/s. Setting a velocity wakes the body; ignored while kinematic.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& metresPerSecond);
    // World space, radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);

    bool isKinematic() const { return settings_.isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return settings_.useGravity; }
    void SetUseGravity(bool gravity);
    float drag() const { return settings_.drag; }
    void SetDrag(float perSecond);
    float angularDrag() const { return settings_.angularDrag; }
    void SetAngularDrag(float perSecond);
    bool freezeRotation() const { return settings_.freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // A body at rest is put to sleep by the simulation (after about 2 s below its speed
    // thresholds) and costs nothing until something wakes it. False while not simulated.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void Deserialize(PrefabReader& reader) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    friend class PhysicsWorld;
    void SettingsChanged();

    // The scene-set fields (Deserialize reads them, a copy takes them whole).
    struct Settings {
        float mass = 1.0f;  // kg
        bool isKinematic = false;
        bool useGravity = true;
        bool freezeRotation = false;
        float drag = 0.0f;          // 1/s
        float angularDrag = 0.05f;  // 1/s
    };
    Settings settings_;
    // Kept while the body is not simulated, applied when it is.
    Vector3 velocity_ = Vector3::Zero();
    Vector3 angularVelocity_ = Vector3::Zero();
    // Run-time state: a copy starts without it.
    BodyState* state_ = nullptr;  // owned by the physics world while it exists
};

}  // namespace engine
