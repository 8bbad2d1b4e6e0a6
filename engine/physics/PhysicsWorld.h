#pragma once
// PhysicsWorld: the Bullet world and everything that keeps it in step with the scene.
// Internal to physics (PhysicsModule is the public face; components talk to this).
//
// Components report what happened to them (live, not live, changed, destroyed) and the
// world queues it. Before each step, and before each query, Sync applies the queue in one
// batch: colliders find their body and shape, bodies rebuild, moved transforms are read
// (Transform::Version), and then all structural changes of the batch are applied together
// (BroadphaseBatch): one pass over the broadphase pairs drops the pairs of objects that leave
// and flushes the stale contacts of objects whose shape changed, and the bodies paired with
// (that is, within the old or new bounds of) every changed, added, moved or removed piece of
// solid geometry are woken, Bullet does not wake a sleeping body whose support goes away.
//
// A dynamic body that comes into the world at rest on fixed geometry (placed on the ground,
// give or take a few centimetres, by which it is set down onto it) starts asleep and wakes
// nobody: a town of placed objects costs nothing until something
// touches them or the ground under them changes. One placed in the air, or moving, falls.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/MeshShapeCache.h"
#include "engine/physics/PhysicsStats.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerTracker.h"

class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btSphereShape;
class btEmptyShape;

namespace engine {

class Collider;
class Transform;
class Rigidbody;
class DynamicsWorld;
class OverlapFilter;
class PairCache;
class BroadphaseBatch;
struct BodyState;
struct ColliderState;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;

    // The world components register with (the latest one made); nullptr if none.
    static PhysicsWorld* Current();

    // Component side.
    void ColliderLive(Collider& c);
    void ColliderNotLive(Collider& c);
    void ColliderChanged(Collider& c);
    void ColliderDestroyed(Collider& c);
    void BodyLive(Rigidbody& r);
    void BodyNotLive(Rigidbody& r);
    void BodyChanged(Rigidbody& r);
    void BodyDestroyed(Rigidbody& r);
    // Bullet moved a dynamic body during the step (called through its motion state).
    void BodyMoved(BodyState* body) { moved_.push_back(body); }

    // One fixed step: sync, simulate, write transforms back, raise trigger events.
    void Step(float dt);
    // Nearest hit among colliders whose group meets `mask`, triggers included.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t mask);
    // Applies everything queued since the last step (Step and Raycast do this themselves).
    void Sync();

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& metresPerSecond2);
    PhysicsStats Stats() const;
    size_t PairsWith(const Collider& collider, uint32_t groups);

private:
    ColliderState& StateOf(Collider& c);
    BodyState& StateOf(Rigidbody& r);
    void Queue(ColliderState* c);
    void Queue(BodyState* b);
    void QueueRebuild(BodyState* b);

    void ApplyBody(BodyState* b);
    void Resolve(ColliderState* c);
    bool UpdateShape(ColliderState* c);
    BodyState* FindBody(const ColliderState* c) const;
    bool Park(ColliderState* c);
    void Unpark(ColliderState* c);
    void Detach(ColliderState* c);
    void PlaceOwn(ColliderState* c, bool shapeChanged);
    void RebuildBody(BodyState* b);
    void ReadTransforms();
    void WriteBack();
    void CollectContacts();
    void FreeOrphans();

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<PairCache> pairCache_;
    std::unique_ptr<OverlapFilter> filter_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> world_;
    std::unique_ptr<btSphereShape> emptyBodyShape_;  // for a body without solid colliders
    std::unique_ptr<btEmptyShape> emptyShape_;       // for parked mesh colliders (see Park)

    std::vector<std::unique_ptr<ColliderState>> colliders_;
    std::vector<std::unique_ptr<BodyState>> bodies_;
    std::vector<ColliderState*> own_;  // own objects in the world (transforms polled)
    // Beside own_, entry for entry: what the poll of their transforms reads, packed so that
    // it touches no collider state (most own objects are fixed geometry that never moves).
    struct OwnPoll {
        const Transform* transform;
        uint32_t version;
    };
    std::vector<OwnPoll> ownPoll_;
    std::vector<ColliderState*> parked_;  // in the world with an empty shape (see Park)
    std::vector<BodyState*> simulated_;   // bodies in the world (transforms polled)
    std::vector<ColliderState*> queuedColliders_;
    std::vector<BodyState*> queuedBodies_;
    std::vector<BodyState*> rebuilds_;
    std::vector<ColliderState*> orphanColliders_;
    std::vector<BodyState*> orphanBodies_;

    std::unique_ptr<BroadphaseBatch> batch_;  // the structural changes of a Sync
    std::vector<BodyState*> moved_;           // dynamic bodies Bullet moved in the last step

    MeshShapeCache meshShapes_;
    TriggerTracker triggers_;
    uint64_t nextId_ = 1;
    int nextOwnerId_ = 1;
    uint64_t steps_ = 0;
};

}  // namespace engine
