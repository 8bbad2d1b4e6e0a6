#pragma once
// The simulation side of one Collider, owned by the PhysicsWorld: kept from the collider's
// first activation until it is destroyed (or the world goes), so a pooled object that is
// switched off and on again reuses it. Internal to physics.
#include <cstdint>
#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/Collider.h"
#include "engine/physics/ScaledMeshShape.h"

namespace engine {

class Transform;
class MeshCollider;
struct BodyState;
struct MeshShape;

struct ColliderState {
    // Where the collider is in the simulation.
    enum class Role : uint8_t {
        None,  // not simulated (not live, or no shape)
        Own,   // its own collision object: fixed geometry, a trigger, or a follower of a body
        Part,  // one of the solid shapes of a body
    };

    Collider* collider = nullptr;          // nullptr once the component is destroyed
    MeshCollider* meshCollider = nullptr;  // the same component, when it is a mesh collider
    const Transform* transform = nullptr;
    uint64_t id = 0;   // creation order: pairs and events are ordered by it
    size_t index = 0;  // in the world's list of states

    Role role = Role::None;
    BodyState* body = nullptr;   // the body it is part of or follows
    btCollisionObject object;    // used in Role::Own
    bool inWorld = false;        // `object` is in the Bullet world, or about to be added
    bool addPending = false;     // ... in the current batch
    size_t ownIndex = SIZE_MAX;  // in the world's list of own objects
    int appliedFlags = 0;        // ObjectFlags of `object` as added
    int appliedGroup = 0, appliedMask = 0;

    // Shape. Primitives own theirs; mesh colliders use a shared MeshShape.
    std::unique_ptr<btCollisionShape> primitive;
    Collider::Shape built;  // what `primitive` was built from
    Vector3 builtScale;
    MeshShape* mesh = nullptr;
    size_t meshUserIndex = 0;                 // in mesh->users
    bool meshRefilled = false;                // the shared shape was rebuilt in place
    std::unique_ptr<ScaledMeshShape> scaled;  // the shared shape under this object's scale
    btCollisionShape* shape = nullptr;        // current shape, or nullptr: no collision

    uint32_t transformVersion = 0;  // of `transform` when the pose was last taken
    // Fixed geometry: its broadphase box when it last left the world, taken again when it
    // comes back unmoved (see PhysicsWorld::KeepFixedBounds).
    btVector3 keptLo, keptHi;
    uint32_t keptTransformVersion = 0;
    bool hasKeptBounds = false;
    // A mesh collider without triangles kept in the world for a while (PhysicsWorld::Park).
    bool parked = false;
    size_t parkedIndex = SIZE_MAX;  // in the world's list of parked colliders
    uint64_t parkedAt = 0;          // step at which it was parked
    bool queued = false;            // in the world's queue of colliders to re-evaluate
};

}  // namespace engine
