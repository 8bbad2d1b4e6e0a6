#pragma once
// The simulation side of one Rigidbody, owned by the PhysicsWorld (see ColliderState).
// It is the body's motion state too: Bullet reads kinematic poses from it and reports the
// poses of moving dynamic bodies to it after each step. Internal to physics.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btMotionState.h>

namespace engine {

class Rigidbody;
class Transform;
class PhysicsWorld;
struct ColliderState;

ATTRIBUTE_ALIGNED16(struct) BodyState final : public btMotionState {
    BT_DECLARE_ALIGNED_ALLOCATOR();

    void getWorldTransform(btTransform & worldTrans) const override {
        worldTrans = pose;
    }
    void setWorldTransform(const btTransform& worldTrans) override;

    PhysicsWorld* world = nullptr;
    Rigidbody* rigidbody = nullptr;  // nullptr once the component is destroyed
    const Transform* transform = nullptr;
    uint64_t id = 0;
    int ownerId = 0;   // user index 2 of the body and of its followers
    size_t index = 0;  // in the world's list of states

    std::unique_ptr<btRigidBody> body;
    // Shape of a body with several solid colliders; one collider's shape is used directly.
    btCompoundShape compound{false};
    std::vector<ColliderState*> parts;                   // its solid colliders
    std::vector<ColliderState*> followers;               // its triggers and tap targets
    btTransform comOffset = btTransform::getIdentity();  // object frame -> body frame
    btTransform pose = btTransform::getIdentity();       // body frame in the world

    bool inWorld = false;          // in the Bullet world, or about to be added
    bool addPending = false;       // ... in the current batch
    size_t worldIndex = SIZE_MAX;  // in the world's list of simulated bodies
    bool appliedDynamic = false;
    int appliedGroup = 0, appliedMask = 0;
    uint32_t transformVersion = 0;
    bool queued = false;        // liveness or settings changed
    bool needsRebuild = false;  // shape or mass properties must be rebuilt
    btScalar restLift = 0;      // added at rest: how far to move up onto its support (scratch)
};

}  // namespace engine
