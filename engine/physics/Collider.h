#pragma once
// Collider: the collision shape of a GameObject (box, sphere, capsule, cylinder or mesh;
// see the subclasses). Its tag and layer are its object's.
//
// A collider joins the nearest live Rigidbody on its object or a parent. The body's solid
// colliders form its shape and collide as one (their groups and masks are merged); their
// places on the body are taken when it is built (when the body or one of them goes live or
// changes). Triggers, and colliders in neither the Ground nor the Objects group, follow the
// body without being part of its shape. A collider with no Rigidbody above it is fixed
// geometry, which a script may still move. Moving a live collider under another body takes
// effect the next time either is switched off and on.
//
// A trigger (isTrigger) takes no part in the simulation and reports contacts instead: enter,
// stay (every fixed step of contact, the first included) and exit, to the behaviours of both
// objects, for every pair in which at least one side is a trigger and at least one side has
// a Rigidbody (dynamic or kinematic). Switching an object off, or destroying it, drops its
// contacts without exits.
//
// Changes made through the setters (and to the object's transform) take effect at the next
// physics step or query. Prefab fields: "isTrigger" (bool), "center" ([x, y, z], object space),
// "group" and "mask" (collision group names, see CollisionGroup.h). Main thread only.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionGroup.h"

namespace engine {

class Rigidbody;
struct ColliderState;

class Collider : public Component {
public:
    Collider() = default;
    // A copy (Instantiate) has the settings, not the simulation state.
    Collider(const Collider& other) : Component(other), settings_(other.settings_) {}
    ~Collider() override;

    bool isTrigger() const { return settings_.isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the object's local space (scaled with the object).
    const Vector3& center() const { return settings_.center; }
    void SetCenter(const Vector3& center);

    // Collision groups (CollisionGroup bits). Unset (0) means Triggers for a trigger and
    // Objects otherwise.
    uint32_t group() const;
    void SetGroup(uint32_t groups);
    uint32_t mask() const { return settings_.mask; }
    void SetMask(uint32_t groups);
    bool IsTappable() const { return (group() & CollisionGroup::Tappable) != 0; }

    // The body this collider moves with, or nullptr (fixed geometry).
    Rigidbody* attachedRigidbody() const;

    bool CompareTag(std::string_view tag) const;
    int layer() const;

    void Deserialize(PrefabReader& reader) override;

    // What the physics builds for a collider (sizes in object space, before scaling).
    struct Shape {
        enum class Kind : uint8_t { Box, Sphere, Capsule, Cylinder, Mesh } kind = Kind::Box;
        Vector3 size{1, 1, 1};  // box: full edge lengths
        float radius = 0.5f;    // sphere, capsule, cylinder
        float height = 2.0f;    // capsule (caps included), cylinder
        int direction = 1;      // capsule, cylinder: axis 0 = x, 1 = y, 2 = z
    };
    virtual Shape Describe() const = 0;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;
    // Subclasses call this when a setter changed the shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    // The scene-set fields (Deserialize reads them, a copy takes them whole).
    struct Settings {
        bool isTrigger = false;
        Vector3 center = Vector3::Zero();  // object space
        uint32_t group = 0;                // CollisionGroup bits; 0: by isTrigger
        uint32_t mask = CollisionGroup::DefaultMask;
    };
    Settings settings_;
    // Run-time state: a copy starts without it.
    ColliderState* state_ = nullptr;  // owned by the physics world while it exists
};

}  // namespace engine
