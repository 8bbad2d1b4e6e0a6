#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BroadphaseBatch.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/CollisionDispatcher.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshSupport.h"
#include "engine/physics/ObjectFlags.h"
#include "engine/physics/OverlapFilter.h"
#include "engine/physics/PairCache.h"
#include "engine/physics/PrimitiveShapes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SwapRemove.h"

namespace engine {
namespace {

using namespace ObjectFlags;
using Role = ColliderState::Role;

PhysicsWorld* g_currentWorld = nullptr;

// Idle mesh shapes are kept this long for reuse (5 s at the default step), and looked at a
// few per step.
constexpr uint32_t kIdleMeshSteps = 250;
// Steps a mesh collider without triangles stays in the world (see PhysicsWorld::Park).
constexpr uint64_t kParkSteps = 100;
constexpr size_t kMeshSweepPerStep = 8;
// Rays are cut at this length (world units); Bullet's bounds work in single precision.
constexpr float kMaxRayLength = 1e5f;
constexpr uint32_t kSolidGroups = CollisionGroup::Ground | CollisionGroup::Objects;

bool IsUnit(const Vector3& s) {
    return s == Vector3::One();
}

bool SameShape(const Collider::Shape& a, const Collider::Shape& b) {
    return a.kind == b.kind && a.size == b.size && a.radius == b.radius && a.height == b.height &&
           a.direction == b.direction;
}

btTransform ObjectPose(const Transform& t) {
    return bt::Pose(t.position(), t.rotation());
}

// A collider's shape in the world: its object's pose, then the scaled centre.
btTransform ShapePose(const ColliderState& c) {
    const Transform& t = *c.transform;
    // Most colliders sit at their object's origin (every ground cell does).
    if (c.collider->center() == Vector3::Zero()) return ObjectPose(t);
    Vector3 offset = Vector3::Scale(c.collider->center(), t.lossyScale());
    return ObjectPose(t) * btTransform(btQuaternion::getIdentity(), bt::ToBt(offset));
}

// Rough volume, to weigh the parts of a body when placing its centre of mass.
btScalar ShapeVolume(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    return std::max(e.x() * e.y() * e.z(), btScalar(1e-6));
}

// The collider of one side of a contact or ray hit: an own object is its collider's; a
// body's is the part with the given compound child index.
ColliderState* ColliderOf(const btCollisionObject* object, int childIndex) {
    int flags = object->getUserIndex();
    if (flags & kOwn) return static_cast<ColliderState*>(object->getUserPointer());
    if (!(flags & kBody)) return nullptr;
    auto* b = static_cast<BodyState*>(object->getUserPointer());
    if (b->parts.empty()) return nullptr;
    if (b->parts.size() == 1) return b->parts[0];
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->parts.size())
        return b->parts[static_cast<size_t>(childIndex)];
    return b->parts[0];
}

class DropAllPairs final : public btOverlapCallback {
public:
    bool processOverlap(btBroadphasePair&) override { return true; }
};

// Nearest hit among live colliders whose group meets the mask.
class NearestHit final : public btCollisionWorld::RayResultCallback {
public:
    explicit NearestHit(uint32_t mask) : mask_(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask_) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = ColliderOf(r.m_collisionObject, child);
        if (!c || !c->collider || !c->collider->IsLive() || !(c->collider->group() & mask_))
            return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    ColliderState* hit = nullptr;
    btVector3 normal{0, 0, 0};

private:
    uint32_t mask_;
};

}  // namespace

void BodyState::setWorldTransform(const btTransform& worldTrans) {
    pose = worldTrans;
    world->BodyMoved(this);
}

PhysicsWorld::PhysicsWorld() {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<CollisionDispatcher>(configuration_.get());
    pairCache_ = std::make_unique<PairCache>();
    filter_ = std::make_unique<OverlapFilter>();
    pairCache_->setOverlapFilterCallback(filter_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>(pairCache_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get());
    world_->setGravity(bt::ToBt(gravity_));
    // Fixed geometry keeps its bounds until we say otherwise (thousands of ground cells).
    world_->setForceUpdateAllAabbs(false);
    batch_ = std::make_unique<BroadphaseBatch>(*world_, *pairCache_, *dispatcher_, *broadphase_);
    emptyBodyShape_ = std::make_unique<btSphereShape>(btScalar(0.05));
    emptyShape_ = std::make_unique<btEmptyShape>();
    g_currentWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Drop every pair at once, then remove the objects without per-object pair scans.
    DropAllPairs drop;
    pairCache_->processAllOverlappingPairs(&drop, dispatcher_.get());
    pairCache_->SetPairsAlreadyRemoved(true);
    for (auto& c : colliders_) {
        if (c->inWorld && !c->addPending) world_->removeCollisionObject(&c->object);
        if (c->collider) c->collider->state_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld && !b->addPending) world_->removeRigidBody(b->body.get());
        if (b->rigidbody) b->rigidbody->state_ = nullptr;
    }
    pairCache_->SetPairsAlreadyRemoved(false);
    if (g_currentWorld == this) g_currentWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_currentWorld;
}

// --- Component side -------------------------------------------------------------------

ColliderState& PhysicsWorld::StateOf(Collider& c) {
    if (!c.state_) {
        auto s = std::make_unique<ColliderState>();
        s->collider = &c;
        s->meshCollider = dynamic_cast<MeshCollider*>(&c);
        s->transform = c.transform();
        s->id = nextId_++;
        s->index = colliders_.size();
        // Bullet starts user indices at -1, which would read as every flag and mark.
        s->object.setUserIndex(0);
        s->object.setUserIndex2(0);
        s->object.setUserIndex3(0);
        c.state_ = s.get();
        colliders_.push_back(std::move(s));
    }
    return *c.state_;
}

BodyState& PhysicsWorld::StateOf(Rigidbody& r) {
    if (!r.state_) {
        auto b = std::make_unique<BodyState>();
        b->world = this;
        b->rigidbody = &r;
        b->transform = r.transform();
        b->id = nextId_++;
        b->ownerId = nextOwnerId_++;
        b->index = bodies_.size();
        b->pose = ObjectPose(*b->transform);
        btRigidBody::btRigidBodyConstructionInfo info(r.mass(), b.get(), emptyBodyShape_.get());
        b->body = std::make_unique<btRigidBody>(info);
        b->body->setLinearVelocity(bt::ToBt(r.velocity_));
        b->body->setAngularVelocity(bt::ToBt(r.angularVelocity_));
        b->body->setUserIndex(0);
        b->body->setUserIndex2(0);
        b->body->setUserIndex3(0);
        r.state_ = b.get();
        bodies_.push_back(std::move(b));
    }
    return *r.state_;
}

void PhysicsWorld::Queue(ColliderState* c) {
    if (c->queued) return;
    c->queued = true;
    queuedColliders_.push_back(c);
}

void PhysicsWorld::Queue(BodyState* b) {
    if (b->queued) return;
    b->queued = true;
    queuedBodies_.push_back(b);
}

void PhysicsWorld::QueueRebuild(BodyState* b) {
    if (b->needsRebuild) return;
    b->needsRebuild = true;
    rebuilds_.push_back(b);
}

void PhysicsWorld::ColliderLive(Collider& c) {
    // A mesh collider without a mesh has nothing to simulate: it gets its state once it is
    // given a mesh (Collider::ShapeChanged), so idle pooled ground cells cost nothing here.
    if (!c.state_) {
        if (auto* m = dynamic_cast<MeshCollider*>(&c); m && !m->sharedMesh()) return;
    }
    Queue(&StateOf(c));
}

void PhysicsWorld::ColliderNotLive(Collider& c) {
    if (!c.state_) return;
    // A mesh collider's state is given up with it (and with its mesh, ColliderChanged):
    // pooled ground cells are handed out oldest first, so over many turns every cell of the
    // pool is used once, and states kept by idle cells would add up to megabytes. It is
    // rebuilt from the collider when it is used again, as on its first use.
    if (c.state_->meshCollider) {
        ReleaseState(c);
        return;
    }
    triggers_.Drop(c.state_);
    Queue(c.state_);
}

void PhysicsWorld::ReleaseState(Collider& c) {
    ColliderState* s = c.state_;
    triggers_.Drop(s);
    s->collider = nullptr;
    s->meshCollider = nullptr;
    c.state_ = nullptr;
    Queue(s);
    orphanColliders_.push_back(s);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (!c.state_) return;
    // A mesh collider that lost its mesh is back to nothing to simulate (see ColliderLive).
    if (c.state_->meshCollider && !c.state_->meshCollider->sharedMesh()) {
        ReleaseState(c);
        return;
    }
    Queue(c.state_);
}

void PhysicsWorld::ColliderDestroyed(Collider& c) {
    if (c.state_) ReleaseState(c);
}

void PhysicsWorld::BodyLive(Rigidbody& r) {
    Queue(&StateOf(r));
    // Colliders that went live before the body were placed as fixed geometry: claim them.
    for (Collider* c : r.gameObject()->GetComponentsInChildren<Collider>())
        if (c->state_) Queue(c->state_);
}

void PhysicsWorld::BodyNotLive(Rigidbody& r) {
    if (r.state_) Queue(r.state_);
}

void PhysicsWorld::BodyChanged(Rigidbody& r) {
    if (r.state_) Queue(r.state_);
}

void PhysicsWorld::BodyDestroyed(Rigidbody& r) {
    BodyState* b = r.state_;
    if (!b) return;
    b->rigidbody = nullptr;
    r.state_ = nullptr;
    Queue(b);
    orphanBodies_.push_back(b);
}

// --- Sync -----------------------------------------------------------------------------

void PhysicsWorld::Sync() {
    // Meshes edited in place (or destroyed) since the last sync: their users re-resolve.
    meshShapes_.Refresh([this](MeshShape& e) {
        for (ColliderState* u : e.users) {
            // An unscaled fixed object whose shape was refilled in place keeps its shape and
            // its pose: only its contacts need pruning (what Resolve would end in).
            if (!u->queued && u->role == Role::Own && !u->body && u->shape == e.shape && e.shape &&
                u->inWorld && !u->addPending) {
                batch_->Touch(&u->object, kMarkPruned);
                continue;
            }
            u->meshRefilled = true;
            Queue(u);
        }
    });
    for (size_t i = 0; i < queuedBodies_.size(); ++i) ApplyBody(queuedBodies_[i]);
    queuedBodies_.clear();
    ReadTransforms();
    // Index loop: resolving may queue more colliders.
    for (size_t i = 0; i < queuedColliders_.size(); ++i) Resolve(queuedColliders_[i]);
    queuedColliders_.clear();
    for (size_t i = 0; i < rebuilds_.size(); ++i) RebuildBody(rebuilds_[i]);
    rebuilds_.clear();
    batch_->Apply();
    FreeOrphans();
}

void PhysicsWorld::ApplyBody(BodyState* b) {
    b->queued = false;
    if (b->rigidbody && b->rigidbody->IsLive()) {
        QueueRebuild(b);
        return;
    }
    if (b->inWorld) {
        batch_->Leave(b->body.get(), true);
        b->inWorld = false;
        SwapRemoveAt(simulated_, b->worldIndex, [](BodyState* m, size_t i) { m->worldIndex = i; });
        b->worldIndex = SIZE_MAX;
    }
    // Its colliders move on to another body or become fixed geometry.
    for (ColliderState* p : b->parts) Queue(p);
    for (ColliderState* f : b->followers) Queue(f);
}

BodyState* PhysicsWorld::FindBody(const ColliderState* c) const {
    for (const Transform* t = c->transform; t; t = t->parent()) {
        Rigidbody* r = t->gameObject()->GetComponent<Rigidbody>();
        if (r && r->IsLive() && r->state_) return r->state_;
    }
    return nullptr;
}

void PhysicsWorld::Resolve(ColliderState* c) {
    c->queued = false;
    if (!c->collider || !c->collider->IsLive()) {
        Detach(c);
        if (c->mesh) meshShapes_.RemoveUser(c->mesh, c, static_cast<uint32_t>(steps_));
        c->mesh = nullptr;
        c->shape = nullptr;
        return;
    }
    bool shapeChanged = UpdateShape(c);
    if (!c->shape) {
        if (Park(c)) return;
        Detach(c);
        return;
    }
    Unpark(c);  // PlaceOwn gives it its shape back
    const Collider& col = *c->collider;
    BodyState* body = FindBody(c);
    bool part = body && !c->meshCollider && !col.isTrigger() && (col.group() & kSolidGroups);
    if (part) {
        if (c->role != Role::Part || c->body != body) {
            Detach(c);
            c->role = Role::Part;
            c->body = body;
            body->parts.push_back(c);
        }
        QueueRebuild(body);
        return;
    }
    if (c->role != Role::Own || c->body != body) {
        Detach(c);
        c->role = Role::Own;
        c->body = body;
        if (body) body->followers.push_back(c);
    }
    PlaceOwn(c, shapeChanged);
}

bool PhysicsWorld::UpdateShape(ColliderState* c) {
    Vector3 scale = c->transform->lossyScale();
    if (!c->meshCollider) {
        Collider::Shape d = c->collider->Describe();
        Vector3 s = Vector3::Abs(scale);
        bool same = c->primitive && SameShape(d, c->built) && s == c->builtScale;
        if (!same) BuildPrimitiveShape(c->primitive, c->built, d, s);
        c->built = d;
        c->builtScale = s;
        bool changed = !same || c->shape != c->primitive.get();
        c->shape = c->primitive.get();
        return changed;
    }
    Mesh* mesh = c->meshCollider->sharedMesh();
    MeshShape* entry = mesh ? meshShapes_.Acquire(*mesh) : nullptr;
    bool changed = c->meshRefilled;
    c->meshRefilled = false;
    if (entry != c->mesh) {
        if (c->mesh) meshShapes_.RemoveUser(c->mesh, c, static_cast<uint32_t>(steps_));
        if (entry) meshShapes_.AddUser(entry, c);
        c->mesh = entry;
        changed = true;
    }
    btCollisionShape* shape = entry ? entry->shape : nullptr;
    if (shape && !IsUnit(scale)) {
        if (!c->scaled) c->scaled = std::make_unique<ScaledMeshShape>();
        if (c->scaled->child() != shape || !(c->builtScale == scale)) {
            c->scaled->Set(static_cast<btConcaveShape*>(shape), bt::ToBt(scale));
            changed = true;
        }
        shape = c->scaled.get();
    }
    c->builtScale = scale;
    if (shape != c->shape) changed = true;
    c->shape = shape;
    return changed;
}

// A fixed mesh collider that loses its triangles stays in the world for a while with an empty
// shape, which collides with nothing and is hit by no ray: a ground cell cleared in one frame
// is often shown again a few frames later, and leaving the world and coming back each cost a
// broadphase tree update and a pair search. Its contacts go and the bodies near it wake, as
// for any changed shape. It leaves for good after kParkSteps steps without triangles.
bool PhysicsWorld::Park(ColliderState* c) {
    if (!c->meshCollider || c->role != Role::Own || c->body || !c->inWorld || c->addPending ||
        (c->object.getUserIndex() & kTrigger))
        return false;
    if (c->parked) return true;
    c->parked = true;
    c->parkedAt = steps_;
    c->parkedIndex = parked_.size();
    parked_.push_back(c);
    c->object.setCollisionShape(emptyShape_.get());
    batch_->Touch(&c->object, kMarkChanged);
    return true;
}

void PhysicsWorld::Unpark(ColliderState* c) {
    if (!c->parked) return;
    c->parked = false;
    SwapRemoveAt(parked_, c->parkedIndex, [](ColliderState* m, size_t i) { m->parkedIndex = i; });
    c->parkedIndex = SIZE_MAX;
}

void PhysicsWorld::Detach(ColliderState* c) {
    Unpark(c);
    if (c->role == Role::Part) {
        SwapRemove(c->body->parts, c);
        QueueRebuild(c->body);
    } else if (c->role == Role::Own) {
        if (c->addPending) {
            batch_->CancelOwn(c);
            c->addPending = false;
        } else if (c->inWorld) {
            batch_->Leave(&c->object, false);
        }
        if (c->inWorld) {
            c->inWorld = false;
            SwapRemoveAt(own_, c->ownIndex, [](ColliderState* m, size_t i) { m->ownIndex = i; });
            SwapRemoveAt(ownPoll_, c->ownIndex, [](OwnPoll&, size_t) {});
            c->ownIndex = SIZE_MAX;
        }
        if (c->body) SwapRemove(c->body->followers, c);
    }
    c->role = Role::None;
    c->body = nullptr;
}

void PhysicsWorld::PlaceOwn(ColliderState* c, bool shapeChanged) {
    const Collider& col = *c->collider;
    bool trigger = col.isTrigger();
    int flags = kOwn | (trigger ? kTrigger : 0) | (c->body ? kHasBody : 0);
    if (!trigger && !c->body && (col.group() & kSolidGroups)) flags |= kWakesOthers;
    int group = static_cast<int>(col.group()), mask = static_cast<int>(col.mask());
    btCollisionObject& o = c->object;
    if (c->inWorld && !c->addPending &&
        (flags != c->appliedFlags || group != c->appliedGroup || mask != c->appliedMask)) {
        // Kind and filters take effect when an object is added: add it again.
        batch_->Leave(&o, false);
        c->addPending = true;
        batch_->AddOwn(c);
    }
    o.setCollisionShape(c->shape);
    o.setWorldTransform(ShapePose(*c));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    c->transformVersion = c->transform->Version();
    if (!c->inWorld) {
        c->inWorld = true;
        c->addPending = true;
        c->ownIndex = own_.size();
        own_.push_back(c);
        ownPoll_.push_back({c->transform, 0});
        batch_->AddOwn(c);
    }
    ownPoll_[c->ownIndex].version = c->transformVersion;
    if (c->addPending) {
        o.setUserPointer(c);
        o.setUserIndex(flags);
        o.setUserIndex2(c->body ? c->body->ownerId : 0);
        // Triggers and followers move every step and must see sleeping bodies: kinematic and
        // always awake. Fixed geometry sleeps and is only touched when it changes.
        bool moving = trigger || c->body;
        o.setCollisionFlags(moving ? btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE
                                   : btCollisionObject::CF_STATIC_OBJECT);
        c->appliedFlags = flags;
        c->appliedGroup = group;
        c->appliedMask = mask;
    } else if (shapeChanged) {
        // A mesh collider keeps the contacts its new triangles still support.
        batch_->Touch(&o, c->meshCollider ? kMarkPruned : kMarkChanged);
    } else {
        batch_->Touch(&o, kMarkMoved);
    }
}

void PhysicsWorld::ReadTransforms() {
    for (size_t i = 0; i < ownPoll_.size(); ++i) {
        OwnPoll& poll = ownPoll_[i];
        ColliderState* c = own_[i];
        // A collider destroyed since the last step is still listed until it is resolved
        // below, but its transform is gone with its object.
        if (!c->collider) continue;
        uint32_t v = poll.transform->Version();
        if (v == poll.version) continue;
        poll.version = v;
        c->transformVersion = v;
        Vector3 scale = c->transform->lossyScale();
        if (!((c->meshCollider ? scale : Vector3::Abs(scale)) == c->builtScale)) {
            Queue(c);  // rescaled: Resolve rebuilds the shape and places it
            continue;
        }
        c->object.setWorldTransform(ShapePose(*c));
        batch_->Touch(&c->object, kMarkMoved);
    }
    for (BodyState* b : simulated_) {
        uint32_t v = b->transform->Version();
        if (v == b->transformVersion) continue;
        b->transformVersion = v;
        bool rescaled = false;
        for (ColliderState* p : b->parts) {
            if (!(Vector3::Abs(p->transform->lossyScale()) == p->builtScale)) {
                Queue(p);
                rescaled = true;
            }
        }
        if (rescaled) {
            QueueRebuild(b);  // the rebuild places it too
            continue;
        }
        // A script moved it: teleport, keeping its velocity.
        b->pose = ObjectPose(*b->transform) * b->comOffset;
        if (b->appliedDynamic) {
            b->body->setCenterOfMassTransform(b->pose);
            b->body->activate(true);
        } else {
            b->body->setWorldTransform(b->pose);
        }
        batch_->Touch(b->body.get(), kMarkMoved);
    }
}

void PhysicsWorld::RebuildBody(BodyState* b) {
    b->needsRebuild = false;
    if (!b->rigidbody || !b->rigidbody->IsLive()) return;
    const Rigidbody& r = *b->rigidbody;
    btRigidBody& body = *b->body;
    btTransform objectPose = ObjectPose(*b->transform);
    btTransform toObject = objectPose.inverse();

    // Shape: one part's own shape, or a compound of all parts around their centre of mass.
    int group = 0, mask = 0;
    btCollisionShape* shape = emptyBodyShape_.get();
    btTransform com = btTransform::getIdentity();
    for (ColliderState* p : b->parts) {
        group |= static_cast<int>(p->collider->group());
        mask |= static_cast<int>(p->collider->mask());
    }
    while (b->compound.getNumChildShapes() > 0)
        b->compound.removeChildShapeByIndex(b->compound.getNumChildShapes() - 1);
    if (b->parts.size() == 1) {
        shape = b->parts[0]->shape;
        com = toObject * ShapePose(*b->parts[0]);
    } else if (b->parts.size() > 1) {
        btVector3 centre(0, 0, 0);
        btScalar total = 0;
        for (ColliderState* p : b->parts) {
            btScalar v = ShapeVolume(*p->shape);
            centre += (toObject * ShapePose(*p)).getOrigin() * v;
            total += v;
        }
        centre /= total;
        com.setOrigin(centre);
        for (ColliderState* p : b->parts) {
            btTransform local = toObject * ShapePose(*p);
            local.setOrigin(local.getOrigin() - centre);
            b->compound.addChildShape(local, p->shape);
        }
        shape = &b->compound;
    }

    bool dynamic = !r.isKinematic();
    btVector3 inertia(0, 0, 0);
    btScalar mass = dynamic ? std::max(r.mass(), 1e-4f) : btScalar(0);
    if (dynamic) shape->calculateLocalInertia(mass, inertia);
    body.setCollisionShape(shape);
    body.setMassProps(mass, inertia);  // sets the static flag for mass 0: replaced below
    int cf = body.getCollisionFlags() &
             ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setCollisionFlags(dynamic ? cf : cf | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.updateInertiaTensor();
    body.setDamping(1 - std::exp(-std::max(r.drag(), 0.0f)),
                    1 - std::exp(-std::max(r.angularDrag(), 0.0f)));
    body.setAngularFactor(r.freezeRotation() ? 0 : 1);
    int bf = body.getFlags();
    body.setFlags(r.useGravity() ? bf & ~BT_DISABLE_WORLD_GRAVITY : bf | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(dynamic && r.useGravity() ? bt::ToBt(gravity_) : btVector3(0, 0, 0));

    b->comOffset = com;
    b->pose = objectPose * com;
    body.setCenterOfMassTransform(b->pose);
    // A kinematic body's velocity comes from its last two poses: placed anew (made live again
    // somewhere else), it starts at rest rather than sweeping from its old place.
    body.setInterpolationWorldTransform(b->pose);
    b->transformVersion = b->transform->Version();
    if (dynamic) {
        if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    } else {
        body.forceActivationState(DISABLE_DEACTIVATION);
    }

    if (b->inWorld && !b->addPending &&
        (dynamic != b->appliedDynamic || group != b->appliedGroup || mask != b->appliedMask)) {
        batch_->Leave(&body, true);
        b->addPending = true;
        batch_->AddBody(b);
    }
    body.setUserPointer(b);
    body.setUserIndex(kBody | kHasBody | kWakesOthers | (dynamic ? kDynamic : 0));
    body.setUserIndex2(b->ownerId);
    b->appliedDynamic = dynamic;
    b->appliedGroup = group;
    b->appliedMask = mask;
    if (!b->inWorld) {
        b->inWorld = true;
        b->addPending = true;
        b->worldIndex = simulated_.size();
        simulated_.push_back(b);
        batch_->AddBody(b);
    } else if (!b->addPending) {
        batch_->Touch(&body, kMarkChanged);
        // Placed anew while it stays in the world (switched off and on, or moved, between two
        // steps): it may rest where it now is, as an added body may.
        if (dynamic) batch_->PlacedAnew(b);
    }
}

void PhysicsWorld::FreeOrphans() {
    auto reindex = [](auto& moved, size_t i) { moved->index = i; };
    for (ColliderState* c : orphanColliders_) SwapRemoveAt(colliders_, c->index, reindex);
    orphanColliders_.clear();
    for (BodyState* b : orphanBodies_) SwapRemoveAt(bodies_, b->index, reindex);
    orphanBodies_.clear();
}

// --- Step -----------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Parked mesh colliders still without triangles leave the world now (see Park).
    for (size_t i = 0; i < parked_.size();) {
        ColliderState* c = parked_[i];
        if (steps_ - c->parkedAt < kParkSteps) {
            ++i;
            continue;
        }
        Detach(c);  // unparks it: the last entry moves into place i
    }
    Sync();
    ++steps_;
    moved_.clear();
    world_->stepSimulation(dt, 0);
    WriteBack();
    CollectContacts();
    triggers_.Deliver();
    meshShapes_.Sweep(static_cast<uint32_t>(steps_), kIdleMeshSteps, kMeshSweepPerStep);
}

void PhysicsWorld::WriteBack() {
    for (BodyState* b : moved_) {
        if (!b->rigidbody || !b->rigidbody->IsLive()) continue;
        btTransform objectPose = b->pose * b->comOffset.inverse();
        Transform* t = b->rigidbody->transform();
        t->SetPosition(bt::FromBt(objectPose.getOrigin()));
        t->SetRotation(bt::FromBt(objectPose.getRotation()));
        b->transformVersion = t->Version();
    }
    moved_.clear();
}

void PhysicsWorld::CollectContacts() {
    triggers_.Begin();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        int flags = o0->getUserIndex() | o1->getUserIndex();
        if (!(flags & kTrigger) || !(flags & kHasBody)) continue;
        // Touching: a point at or inside the surface (manifolds also keep near misses).
        const btManifoldPoint* touching = nullptr;
        for (int k = 0; k < m->getNumContacts() && !touching; ++k)
            if (m->getContactPoint(k).getDistance() <= 0) touching = &m->getContactPoint(k);
        if (!touching) continue;
        ColliderState* a = ColliderOf(o0, touching->m_index0);
        ColliderState* b = ColliderOf(o1, touching->m_index1);
        if (a && b && a != b && a->collider && b->collider) triggers_.Add(a, b);
    }
}

// --- Queries --------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t mask) {
    Sync();
    float length = std::min(std::max(maxDistance, 0.0f), kMaxRayLength);
    Vector3 direction = ray.direction.Normalized();
    if (length <= 0 || direction == Vector3::Zero()) return std::nullopt;
    btVector3 from = bt::ToBt(ray.origin), to = bt::ToBt(ray.origin + direction * length);
    NearestHit nearest(mask);
    world_->rayTest(from, to, nearest);
    if (!nearest.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = nearest.hit->collider;
    hit.distance = nearest.m_closestHitFraction * length;
    hit.point = ray.origin + direction * hit.distance;
    hit.normal = bt::FromBt(nearest.normal).Normalized();
    return hit;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(bt::ToBt(g));
    // Bullet only updates awake bodies; sleeping ones would wake with the old gravity.
    for (BodyState* b : simulated_)
        if (b->appliedDynamic && b->rigidbody && b->rigidbody->useGravity())
            b->body->setGravity(bt::ToBt(g));
}

size_t PhysicsWorld::PairsWith(const Collider& collider, uint32_t groups) {
    Sync();
    const ColliderState* c = collider.state_;
    if (!c || c->role == Role::None) return 0;
    const btCollisionObject* self = c->role == Role::Part
                                        ? static_cast<const btCollisionObject*>(c->body->body.get())
                                        : &c->object;
    const btBroadphaseProxy* proxy = self->getBroadphaseHandle();
    if (!proxy) return 0;
    size_t count = 0;
    const btBroadphasePairArray& pairs = pairCache_->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        const btBroadphaseProxy* other = pair.m_pProxy0 == proxy   ? pair.m_pProxy1
                                         : pair.m_pProxy1 == proxy ? pair.m_pProxy0
                                                                   : nullptr;
        if (other && (static_cast<uint32_t>(other->m_collisionFilterGroup) & groups)) ++count;
    }
    return count;
}

PhysicsStats PhysicsWorld::Stats() const {
    PhysicsStats s;
    s.bodies = simulated_.size();
    s.colliders = own_.size() - parked_.size();
    s.pairs = static_cast<size_t>(pairCache_->getNumOverlappingPairs());
    s.meshShapes = meshShapes_.Size();
    s.meshShapesInUse = meshShapes_.InUse();
    s.meshShapeBuilds = meshShapes_.Builds();
    s.wakes = batch_->Wakes();
    s.steps = steps_;
    return s;
}

}  // namespace engine
