#pragma once
// BroadphaseBatch: the structural changes of one sync of the physics world, applied together
// (PhysicsWorld::Sync gathers them, Apply applies them). Internal to physics.
//
// Bullet pays for each removal with two passes over all broadphase pairs and never wakes a
// body whose support goes away; applied in one batch, the leaving objects' pairs go in a
// single pass, and one more pass wakes the bodies paired with (that is, within the old or new
// bounds of) every changed, added, moved or removed piece of solid geometry. Objects carry
// their part in the batch as marks (ObjectFlags::kMark*) in user index 3.
//
// A dynamic body added, or placed anew, at rest on fixed geometry starts asleep and wakes
// nobody; one placed in the air, or moving, falls. Main thread only.
#include <cstdint>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

class btCollisionObject;
class btDispatcher;
class btBroadphaseInterface;
class btVector3;

namespace engine {

class DynamicsWorld;
class PairCache;
struct BodyState;
struct ColliderState;

class BroadphaseBatch {
public:
    BroadphaseBatch(DynamicsWorld& world, PairCache& pairs, btDispatcher& dispatcher,
                    btBroadphaseInterface& broadphase);
    BroadphaseBatch(const BroadphaseBatch&) = delete;

    // An object in the world leaves it (once, however often it is called in a batch).
    void Leave(btCollisionObject* object, bool isBody);
    // Adds `mark` (ObjectFlags::kMark*) to an object changed in this batch.
    void Touch(btCollisionObject* object, int mark);
    // A collider's own object, or a body, enters the world (with its applied group and mask).
    void AddOwn(ColliderState* c);
    void AddBody(BodyState* b);
    // A collider queued by AddOwn no longer enters.
    void CancelOwn(ColliderState* c);
    // A dynamic body rebuilt while it stays in the world: if it is still, it may rest where it
    // now is, as an added body may.
    void PlacedAnew(BodyState* b);

    // Applies the batch: pairs flushed, removals, additions, bounds, wakes, resting bodies
    // asleep. Leaves the batch empty.
    void Apply();

    uint64_t Wakes() const { return wakes_; }

private:
    bool KeepFixedBounds(btCollisionObject& o, const btVector3& oldLo, const btVector3& oldHi,
                         bool set, bool moved);
    bool KeepFixedBounds(btCollisionObject& o);
    // Of the bodies added at rest in this batch (restingAdds_, marked kMarkResting), unmarks
    // those whose lowest point does not lie on fixed solid geometry they collide with (rays
    // down at the centre and near the four bottom corners, against the geometry paired with
    // them); those that stay marked get in restLift the height to move by to stand on it.
    void FindRestingAdds();

    DynamicsWorld& world_;
    PairCache& pairs_;
    btDispatcher& dispatcher_;
    btBroadphaseInterface& broadphase_;

    // Scratch, kept between batches.
    struct Removal {
        btCollisionObject* object;
        bool isBody;
    };
    std::vector<Removal> leaving_;
    std::vector<ColliderState*> ownAdds_;
    std::vector<BodyState*> bodyAdds_;
    std::vector<BodyState*> restingAdds_;  // added, or placed anew, at rest
    std::vector<std::pair<const BodyState*, btCollisionObject*>> supports_;
    std::vector<btCollisionObject*> touched_;  // changed, moved or added (see marks)
    btManifoldArray manifolds_;
    uint64_t wakes_ = 0;
};

}  // namespace engine
