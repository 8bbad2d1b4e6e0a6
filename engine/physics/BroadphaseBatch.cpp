#include "engine/physics/BroadphaseBatch.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/MeshSupport.h"
#include "engine/physics/ObjectFlags.h"
#include "engine/physics/PairCache.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SwapRemove.h"

namespace engine {
namespace {

using namespace ObjectFlags;

// A contact point counts as still on a changed mesh within this distance (world units).
constexpr btScalar kSupportTolerance = 0.01f;

// A body added with its lowest point this close to fixed geometry rests on it and is set
// down onto it (world units; a few centimetres of modelling slack); rays start this far
// above that point.
constexpr btScalar kRestTolerance = 0.04f;
constexpr btScalar kRestRayRise = 0.5f;

// How far ahead of fixed geometry moved by a script its box reaches, as a share of its size
// (see KeepFixedBounds).
constexpr btScalar kMovedReach = 0.25f;

// Whether a body moves slowly enough for Bullet to let it sleep.
bool Still(const btRigidBody& body) {
    const btScalar v = body.getLinearSleepingThreshold(), w = body.getAngularSleepingThreshold();
    return body.getLinearVelocity().length2() < v * v &&
           body.getAngularVelocity().length2() < w * w;
}

// Wakes a dynamic body (and restarts the countdown of one about to sleep).
void Wake(const void* clientObject, uint64_t& wakes) {
    auto* object = static_cast<btCollisionObject*>(const_cast<void*>(clientObject));
    if (!(object->getUserIndex() & kDynamic)) return;
    if (object->getActivationState() != ACTIVE_TAG) ++wakes;
    object->activate(true);
}

// Whether `object` is solid geometry that can hold something up: a parked mesh collider (its
// shape empty since its triangles went, see PhysicsWorld::Park) woke what it held when it
// was emptied, and leaves without waking anyone.
bool Supports(const btCollisionObject* object) {
    return (object->getUserIndex() & kWakesOthers) &&
           object->getCollisionShape()->getShapeType() != EMPTY_SHAPE_PROXYTYPE;
}

// Before the batch's removals, one pass over all broadphase pairs: pairs of leaving objects
// go (waking the bodies that leaving solid geometry leaves behind), pairs of objects whose
// shape changed lose their cached contacts (their algorithms are rebuilt on next use), and
// pairs of mesh colliders whose triangles changed lose the contacts the mesh no longer
// supports. With `wake`, the pairs that stay also wake as WakeNeighbours does (see Apply).
class FlushPairs final : public btOverlapCallback {
public:
    FlushPairs(btOverlappingPairCache& cache, btDispatcher& dispatcher, btManifoldArray& manifolds,
               uint64_t& wakes, bool wake)
        : cache_(cache),
          dispatcher_(dispatcher),
          manifolds_(manifolds),
          wakes_(wakes),
          wake_(wake) {}
    bool processOverlap(btBroadphasePair& pair) override {
        auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        int ma = a->getUserIndex3(), mb = b->getUserIndex3();
        if ((ma | mb) & kMarkLeaving) {
            if ((ma & kMarkLeaving) && Supports(a)) Wake(b, wakes_);
            if ((mb & kMarkLeaving) && Supports(b)) Wake(a, wakes_);
            return true;
        }
        if ((ma | mb) & kMarkChanged) {
            cache_.cleanOverlappingPair(pair, &dispatcher_);
        } else if (((ma | mb) & kMarkPruned) && pair.m_algorithm) {
            manifolds_.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds_);
            const btCollisionObject& mesh = (ma & kMarkPruned) ? *a : *b;
            for (int i = 0; i < manifolds_.size(); ++i)
                MeshSupport::Prune(*manifolds_[i], mesh, kSupportTolerance);
        }
        if (wake_) {
            if (ma & kMarkWake) Wake(b, wakes_);
            if (mb & kMarkWake) Wake(a, wakes_);
        }
        return false;
    }

private:
    btOverlappingPairCache& cache_;
    btDispatcher& dispatcher_;
    btManifoldArray& manifolds_;
    uint64_t& wakes_;
    bool wake_;
};

// After the batch's bounds are updated, one pass that wakes the bodies paired with changed,
// moved or added solid geometry: the pairs cover what overlapped the old bounds (they are
// dropped lazily) and what overlaps the new ones (the broadphase adds those at once).
class WakeNeighbours final : public btOverlapCallback {
public:
    explicit WakeNeighbours(uint64_t& wakes) : wakes_(wakes) {}
    bool processOverlap(btBroadphasePair& pair) override {
        auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (a->getUserIndex3() & kMarkWake) Wake(b, wakes_);
        if (b->getUserIndex3() & kMarkWake) Wake(a, wakes_);
        return false;
    }

private:
    uint64_t& wakes_;
};

// Whether changing `object` must wake the bodies around it. Bullet itself wakes what a
// moving kinematic body touches; only its other changes need us.
bool WakesOthers(const btCollisionObject* object, bool moved) {
    int flags = object->getUserIndex();
    if (!(flags & kWakesOthers)) return false;
    return !(moved && (flags & kBody) && !(flags & kDynamic));
}

bool IsFixedSolid(const btCollisionObject* o) {
    const int flags = o->getUserIndex();
    return (flags & kOwn) && (flags & kWakesOthers) && !(flags & kHasBody);
}

// The fixed solid geometry paired with each body marked kMarkResting.
class CollectSupports final : public btOverlapCallback {
public:
    explicit CollectSupports(std::vector<std::pair<const BodyState*, btCollisionObject*>>& out)
        : out_(out) {}
    bool processOverlap(btBroadphasePair& pair) override {
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if ((a->getUserIndex3() & kMarkResting) && IsFixedSolid(b))
            out_.emplace_back(static_cast<const BodyState*>(a->getUserPointer()), b);
        else if ((b->getUserIndex3() & kMarkResting) && IsFixedSolid(a))
            out_.emplace_back(static_cast<const BodyState*>(b->getUserPointer()), a);
        return false;
    }

private:
    std::vector<std::pair<const BodyState*, btCollisionObject*>>& out_;
};

// Height of the lowest point of `shape` placed at `pose` (margins included, as Bullet
// collides them); the bottom of its bounds for a shape that is not convex.
btScalar LowestPoint(const btCollisionShape& shape, const btTransform& pose) {
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        btScalar lowest = BT_LARGE_FLOAT;
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            lowest = std::min(lowest, LowestPoint(*compound.getChildShape(i),
                                                  pose * compound.getChildTransform(i)));
        return lowest;
    }
    if (shape.isConvex()) {
        const btVector3 down = pose.getBasis().transpose() * btVector3(0, -1, 0);
        const btVector3 local =
            static_cast<const btConvexShape&>(shape).localGetSupportingVertex(down);
        return (pose * local).y();
    }
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    return lo.y();
}

}  // namespace

BroadphaseBatch::BroadphaseBatch(DynamicsWorld& world, PairCache& pairs, btDispatcher& dispatcher,
                                 btBroadphaseInterface& broadphase)
    : world_(world), pairs_(pairs), dispatcher_(dispatcher), broadphase_(broadphase) {}

void BroadphaseBatch::Leave(btCollisionObject* object, bool isBody) {
    int marks = object->getUserIndex3();
    if (marks & kMarkLeaving) return;
    object->setUserIndex3(marks | kMarkLeaving);
    leaving_.push_back({object, isBody});
}

void BroadphaseBatch::Touch(btCollisionObject* object, int mark) {
    int marks = object->getUserIndex3();
    if (!(marks & kMarksTouched)) touched_.push_back(object);
    object->setUserIndex3(marks | mark);
}

void BroadphaseBatch::AddOwn(ColliderState* c) {
    ownAdds_.push_back(c);
}

void BroadphaseBatch::AddBody(BodyState* b) {
    bodyAdds_.push_back(b);
}

void BroadphaseBatch::CancelOwn(ColliderState* c) {
    SwapRemove(ownAdds_, c);
}

void BroadphaseBatch::PlacedAnew(BodyState* b) {
    btRigidBody& body = *b->body;
    if (!Still(body)) return;
    body.setUserIndex3(body.getUserIndex3() | kMarkResting);
    restingAdds_.push_back(b);
}

// Fixed geometry (not a trigger) keeps a broadphase box that only grows while it stays where
// it is: the broadphase only has to be conservative, and a box that stays put spares the tree
// update and the pair search that a changed one costs. A ground cell cut anew every frame
// ends up with the box of its full square, and keeps it when it leaves the world and comes
// back. Bodies in the box still pair with the geometry, so they are still woken when it
// changes. A box that would more than double is set exactly instead (geometry moved far by a
// script). Geometry that a script moves (`moved`, its shape unchanged: a scrolling strip of
// cells) and that leaves its box gets its new box reaching ahead by a quarter of its size on
// each side it left by: moved a little every step, it stays inside for many steps, each of
// which would otherwise move the tree leaf and search its pairs. Returns false when the caller
// is to set the box exactly.
bool BroadphaseBatch::KeepFixedBounds(btCollisionObject& o, const btVector3& oldLo,
                                      const btVector3& oldHi, bool set, bool moved) {
    if (!o.isStaticObject() || (o.getUserIndex() & kTrigger)) return false;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    // updateSingleAabb widens the box by the contact threshold; do the same.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    const bool covered = oldLo.x() <= lo.x() && oldLo.y() <= lo.y() && oldLo.z() <= lo.z() &&
                         hi.x() <= oldHi.x() && hi.y() <= oldHi.y() && hi.z() <= oldHi.z();
    if (covered && !set) return true;
    if (moved && !covered) {
        const btVector3 ahead = (hi - lo) * kMovedReach;
        for (int axis = 0; axis < 3; ++axis) {
            if (lo[axis] < oldLo[axis]) lo[axis] -= ahead[axis];
            if (hi[axis] > oldHi[axis]) hi[axis] += ahead[axis];
        }
        broadphase_.setAabb(o.getBroadphaseHandle(), lo, hi, &dispatcher_);
        return true;
    }
    btVector3 unionLo = lo, unionHi = hi;
    unionLo.setMin(oldLo);
    unionHi.setMax(oldHi);
    btVector3 limit = hi - lo;
    limit.setMax(oldHi - oldLo);
    limit = limit * 2 + threshold * 2;
    const btVector3 size = unionHi - unionLo;
    if (size.x() > limit.x() || size.y() > limit.y() || size.z() > limit.z()) return false;
    broadphase_.setAabb(o.getBroadphaseHandle(), unionLo, unionHi, &dispatcher_);
    return true;
}

bool BroadphaseBatch::KeepFixedBounds(btCollisionObject& o) {
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    const int marks = o.getUserIndex3();
    const bool moved = (marks & kMarkMoved) && !(marks & (kMarkChanged | kMarkPruned));
    return KeepFixedBounds(o, proxy->m_aabbMin, proxy->m_aabbMax, false, moved);
}

void BroadphaseBatch::Apply() {
    if (leaving_.empty() && touched_.empty() && ownAdds_.empty() && bodyAdds_.empty()) return;
    bool flush = !leaving_.empty(), wake = false;
    for (btCollisionObject* o : touched_) {
        int marks = o->getUserIndex3();
        bool reshaped = (marks & (kMarkChanged | kMarkPruned)) != 0;
        flush |= reshaped;
        if (WakesOthers(o, !reshaped)) {
            o->setUserIndex3(marks | kMarkWake);
            wake = true;
        }
    }
    // When the pairs are flushed, the same pass wakes what the touched geometry holds; the
    // wake pass at the end then only needs the pairs made after the removals (the cache adds
    // pairs at the end of its array and removes none until the next step).
    if (flush) {
        FlushPairs pass(pairs_, dispatcher_, manifolds_, wakes_, wake);
        pairs_.processAllOverlappingPairs(&pass, &dispatcher_);
    }

    pairs_.SetPairsAlreadyRemoved(true);
    for (const Removal& r : leaving_) {
        if (r.isBody) {
            world_.removeRigidBody(static_cast<btRigidBody*>(r.object));
        } else {
            // The box it leaves with is the one it comes back with, unless it moves.
            auto* c = static_cast<ColliderState*>(r.object->getUserPointer());
            if (const btBroadphaseProxy* proxy = r.object->getBroadphaseHandle(); c && proxy) {
                c->keptLo = proxy->m_aabbMin;
                c->keptHi = proxy->m_aabbMax;
                c->keptTransformVersion = c->transformVersion;
                c->hasKeptBounds = true;
            }
            world_.removeCollisionObject(r.object);
        }
        r.object->setUserIndex3(r.object->getUserIndex3() & ~kMarkLeaving);
    }
    pairs_.SetPairsAlreadyRemoved(false);
    const int newPairs = flush ? pairs_.getNumOverlappingPairs() : 0;

    // Added solid geometry wakes what it lands on, like changed geometry.
    auto added = [&](btCollisionObject* o) {
        world_.updateSingleAabb(o);
        if (!(o->getUserIndex() & kWakesOthers) || (o->getUserIndex3() & kMarksTouched)) return;
        o->setUserIndex3(o->getUserIndex3() | kMarkWake);
        touched_.push_back(o);
        wake = true;
    };
    for (ColliderState* c : ownAdds_) {
        btCollisionObject& o = c->object;
        world_.addCollisionObject(&o, c->appliedGroup, c->appliedMask);
        if (o.isStaticObject())
            o.forceActivationState(ISLAND_SLEEPING);
        else
            o.forceActivationState(DISABLE_DEACTIVATION);
        c->addPending = false;
        const bool kept = c->hasKeptBounds && c->keptTransformVersion == c->transformVersion &&
                          KeepFixedBounds(o, c->keptLo, c->keptHi, true, false);
        c->hasKeptBounds = false;
        if (kept) {
            // As `added` does, but the box is set already.
            if ((o.getUserIndex() & kWakesOthers) && !(o.getUserIndex3() & kMarksTouched)) {
                o.setUserIndex3(o.getUserIndex3() | kMarkWake);
                touched_.push_back(&o);
                wake = true;
            }
        } else {
            added(&o);
        }
    }
    for (BodyState* b : bodyAdds_) {
        btRigidBody& body = *b->body;
        world_.addRigidBody(&body, b->appliedGroup, b->appliedMask);
        b->addPending = false;
        if (b->appliedDynamic && Still(body)) {
            world_.updateSingleAabb(&body);
            body.setUserIndex3(body.getUserIndex3() | kMarkResting);
            restingAdds_.push_back(b);  // decided once all of the batch is in place
        } else {
            added(&body);
        }
    }

    for (btCollisionObject* o : touched_)
        if (o->getBroadphaseHandle() && !KeepFixedBounds(*o))  // none: left in this batch
            world_.updateSingleAabb(o);
    if (!restingAdds_.empty()) {
        FindRestingAdds();
        size_t kept = 0;
        for (BodyState* b : restingAdds_) {
            btRigidBody* body = b->body.get();
            if (body->getUserIndex3() & kMarkResting) {
                body->setUserIndex3(body->getUserIndex3() & ~kMarkResting);
                restingAdds_[kept++] = b;
            } else {
                added(body);  // it will fall, and wakes what it lands on
            }
        }
        restingAdds_.resize(kept);
    }
    if (wake) {
        WakeNeighbours pass(wakes_);
        btBroadphasePairArray& pairs = pairs_.getOverlappingPairArray();
        for (int i = newPairs; i < pairs.size(); ++i) pass.processOverlap(pairs[i]);
    }
    // Placed at rest: asleep, even if geometry added beside it in this batch woke it.
    for (BodyState* b : restingAdds_) {
        btRigidBody& body = *b->body;
        if (b->restLift != 0) {  // set down onto (or up out of) what it rests on
            b->pose.getOrigin().setY(b->pose.getOrigin().y() + b->restLift);
            body.setCenterOfMassTransform(b->pose);
            body.setInterpolationWorldTransform(b->pose);
            world_.updateSingleAabb(&body);
            Transform* t = b->rigidbody->transform();
            t->SetPosition(t->position() + Vector3(0, b->restLift, 0));
            b->transformVersion = t->Version();
            b->restLift = 0;
        }
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(ISLAND_SLEEPING);
    }
    restingAdds_.clear();
    for (btCollisionObject* o : touched_)
        o->setUserIndex3(o->getUserIndex3() & ~(kMarksTouched | kMarkWake));

    leaving_.clear();
    touched_.clear();
    ownAdds_.clear();
    bodyAdds_.clear();
}

void BroadphaseBatch::FindRestingAdds() {
    supports_.clear();
    CollectSupports collect(supports_);
    pairs_.processAllOverlappingPairs(&collect, &dispatcher_);
    std::sort(supports_.begin(), supports_.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    auto rests = [&](BodyState& b) {
        auto [first, last] =
            std::equal_range(supports_.begin(), supports_.end(), std::make_pair(&b, nullptr),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
        if (first == last) return false;
        const btTransform& pose = b.body->getWorldTransform();
        const btCollisionShape& shape = *b.body->getCollisionShape();
        btVector3 lo, hi;
        shape.getAabb(pose, lo, hi);
        const btScalar lowest = LowestPoint(shape, pose);
        // Just inside the corners, so that a body standing on a cell's edge finds the cell.
        const btVector3 inset = (hi - lo) * btScalar(0.05);
        const btScalar xs[] = {(lo.x() + hi.x()) / 2, lo.x() + inset.x(), hi.x() - inset.x(),
                               lo.x() + inset.x(), hi.x() - inset.x()};
        const btScalar zs[] = {(lo.z() + hi.z()) / 2, lo.z() + inset.z(), lo.z() + inset.z(),
                               hi.z() - inset.z(), hi.z() - inset.z()};
        const btScalar top = lowest + std::min(kRestRayRise, (hi.y() - lowest) / 2);
        btScalar support = lowest;
        for (int k = 0; k < 5; ++k) {
            const btVector3 from(xs[k], top, zs[k]), to(xs[k], lowest - kRestTolerance, zs[k]);
            btCollisionWorld::ClosestRayResultCallback hit(from, to);
            const btTransform fromPose(btQuaternion::getIdentity(), from);
            const btTransform toPose(btQuaternion::getIdentity(), to);
            for (auto it = first; it != last; ++it)
                btCollisionWorld::rayTestSingle(fromPose, toPose, it->second,
                                                it->second->getCollisionShape(),
                                                it->second->getWorldTransform(), hit);
            if (!hit.hasHit() || hit.m_hitPointWorld.y() > lowest + kRestTolerance) return false;
            support = k == 0 ? hit.m_hitPointWorld.y() : std::max(support, hit.m_hitPointWorld.y());
        }
        b.restLift = support - lowest;
        return true;
    };
    for (BodyState* b : restingAdds_) {
        btRigidBody& body = *b->body;
        if (!rests(*b)) body.setUserIndex3(body.getUserIndex3() & ~kMarkResting);
    }
}

}  // namespace engine
