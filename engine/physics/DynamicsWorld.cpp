#include "engine/physics/DynamicsWorld.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/ConstraintSolver/btConstraintSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        // Velocities are integrated by the solver; here only damping and the prediction.
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    object->setWorldArrayIndex(m_collisionObjects.size());
    m_collisionObjects.push_back(object);
    const btCollisionShape& shape = *object->getCollisionShape();
    btVector3 lo, hi;
    shape.getAabb(object->getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    if (getDispatchInfo().m_useContinuous &&
        object->getInternalType() == btCollisionObject::CO_RIGID_BODY &&
        !object->isStaticOrKinematicObject()) {
        btVector3 lo2, hi2;
        shape.getAabb(object->getInterpolationWorldTransform(), lo2, hi2);
        lo.setMin(lo2 - threshold);
        hi.setMax(hi2 + threshold);
    }
    // The tree leaf as that update leaves it: the box widened by the broadphase's margin,
    // which is what the leaf's pairs are found with.
    const btVector3 margin(gDbvtMargin, gDbvtMargin, gDbvtMargin);
    btBroadphaseProxy* proxy = getBroadphase()->createProxy(
        lo - margin, hi + margin, shape.getShapeType(), object, group, mask, getDispatcher());
    proxy->m_aabbMin = lo;
    proxy->m_aabbMax = hi;
    object->setBroadphaseHandle(proxy);
}

}  // namespace engine

namespace engine {
namespace {

// The island of a contact manifold: its first body's, or the second's when the first is
// fixed or kinematic (as Bullet sorts them).
int IslandOf(const btPersistentManifold* m) {
    const int tag = m->getBody0()->getIslandTag();
    return tag >= 0 ? tag : m->getBody1()->getIslandTag();
}

struct ByIsland {
    bool operator()(const btPersistentManifold* a, const btPersistentManifold* b) const {
        return IslandOf(a) < IslandOf(b);
    }
};

}  // namespace

bool DynamicsWorld::OwnIslands() {
    return !bulletIslands_ && m_constraints.size() == 0 && m_islandManager->getSplitIslands() &&
           !getDispatchInfo().m_deterministicOverlappingPairs;
}

void DynamicsWorld::calculateSimulationIslands() {
    ownIslands_ = OwnIslands();
    if (!ownIslands_) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        return;
    }
    // Island tags in world order over the dynamic bodies, as Bullet numbers them; fixed and
    // kinematic objects belong to no island.
    btCollisionObjectArray& objects = getCollisionObjectArray();
    elementObject_.clear();
    oddKinematic_ = false;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        o->setHitFraction(1);
        if (o->isStaticOrKinematicObject()) {
            if (o->isKinematicObject() &&
                o->getInternalType() == btCollisionObject::CO_RIGID_BODY &&
                o->getActivationState() != DISABLE_DEACTIVATION)
                oddKinematic_ = true;
            o->setIslandTag(-1);
            o->setCompanionId(-2);
            continue;
        }
        o->setIslandTag(static_cast<int>(elementObject_.size()));
        o->setCompanionId(-1);
        elementObject_.push_back(i);
    }
    const int n = static_cast<int>(elementObject_.size());
    btUnionFind& sets = m_islandManager->getUnionFind();
    sets.reset(n);
    m_islandManager->findUnions(getDispatcher(), this);
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        const btCollisionObject* a = m_predictiveManifolds[i]->getBody0();
        const btCollisionObject* b = m_predictiveManifolds[i]->getBody1();
        if (a && !a->isStaticOrKinematicObject() && b && !b->isStaticOrKinematicObject())
            sets.unite(a->getIslandTag(), b->getIslandTag());
    }
    // Each body's island id, and which islands have a member that is not asleep.
    islandFlags_.assign(static_cast<size_t>(n), 0);
    for (int e = 0; e < n; ++e) {
        btCollisionObject* o = objects[elementObject_[static_cast<size_t>(e)]];
        const int island = sets.find(e);
        o->setIslandTag(island);
        const int state = o->getActivationState();
        if (state == ISLAND_SLEEPING) continue;
        uint8_t& flags = islandFlags_[static_cast<size_t>(island)];
        flags |= kStirred;
        if (state == ACTIVE_TAG || state == DISABLE_DEACTIVATION) flags |= kAwake;
    }
}

void DynamicsWorld::ActivateForKinematic(btCollisionObject* object) {
    object->activate();
    const int island = object->getIslandTag();
    if (island < 0 || !object->isActive()) return;
    uint8_t& flags = islandFlags_[static_cast<size_t>(island)];
    if (flags & (kStirred | kLate)) return;
    flags |= kLate;
    anyLate_ = true;
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    if (!ownIslands_) {
        btDiscreteDynamicsWorld::solveConstraints(solverInfo);
        return;
    }
    btCollisionObjectArray& objects = getCollisionObjectArray();
    btDispatcher* dispatcher = getDispatcher();
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), dispatcher->getNumManifolds());

    // Islands with a member awake wake the rest; the others go to sleep whole. Islands all
    // asleep stay as they are and are not gathered.
    members_.clear();
    const int n = static_cast<int>(elementObject_.size());
    for (int e = 0; e < n; ++e) {
        const int index = elementObject_[static_cast<size_t>(e)];
        btCollisionObject* o = objects[index];
        const int island = o->getIslandTag();
        const uint8_t flags = islandFlags_[static_cast<size_t>(island)];
        if (!(flags & kStirred)) continue;
        if (!(flags & kAwake)) {
            o->setActivationState(ISLAND_SLEEPING);
        } else if (o->getActivationState() == ISLAND_SLEEPING) {
            o->setActivationState(WANTS_DEACTIVATION);
            o->setDeactivationTime(0);
        }
        members_.emplace_back(island, index);
    }

    // The contacts to solve: those with a body not asleep. A kinematic body that responds to
    // contacts wakes what it touches.
    anyLate_ = false;
    islandManifolds_.resize(0);
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        auto* a = const_cast<btCollisionObject*>(m->getBody0());
        auto* b = const_cast<btCollisionObject*>(m->getBody1());
        if (a->getActivationState() == ISLAND_SLEEPING &&
            b->getActivationState() == ISLAND_SLEEPING)
            continue;
        if (a->isKinematicObject() && a->getActivationState() != ISLAND_SLEEPING &&
            a->hasContactResponse())
            ActivateForKinematic(b);
        if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING &&
            b->hasContactResponse())
            ActivateForKinematic(a);
        if (dispatcher->needsResponse(a, b)) islandManifolds_.push_back(m);
    }
    if (anyLate_) {
        for (int e = 0; e < n; ++e) {
            const int index = elementObject_[static_cast<size_t>(e)];
            const int island = objects[index]->getIslandTag();
            if (islandFlags_[static_cast<size_t>(island)] & kLate)
                members_.emplace_back(island, index);
        }
    }
    std::sort(members_.begin(), members_.end());
    islandManifolds_.quickSort(ByIsland());

    // Island by island in id order, with its contacts; one with no member awake is skipped
    // (and so are the contacts of islands not gathered).
    const int numManifolds = islandManifolds_.size();
    int next = 0;
    for (size_t start = 0, end = 0; start < members_.size(); start = end) {
        const int island = members_[start].first;
        bool asleep = true;
        islandBodies_.resize(0);
        for (end = start; end < members_.size() && members_[end].first == island; ++end) {
            btCollisionObject* o = objects[members_[end].second];
            islandBodies_.push_back(o);
            if (o->isActive()) asleep = false;
        }
        while (next < numManifolds && IslandOf(islandManifolds_[next]) < island) ++next;
        int last = next;
        while (last < numManifolds && IslandOf(islandManifolds_[last]) == island) ++last;
        if (!asleep)
            SolveIsland(&islandBodies_[0], islandBodies_.size(),
                        last > next ? &islandManifolds_[next] : nullptr, last - next, solverInfo);
        next = last;
    }
    SolveBatch(solverInfo);
    m_constraintSolver->allSolved(solverInfo, m_debugDrawer);

    gathered_.resize(0);
    for (const auto& [island, index] : members_) {
        (void)island;
        if (btRigidBody* body = btRigidBody::upcast(objects[index])) gathered_.push_back(body);
    }
}

// The bodies not gathered are asleep (see solveConstraints): Bullet would only set their hit
// fraction to 1, which the islands did this step already.
void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    if (!ownIslands_ || m_applySpeculativeContactRestitution) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    if (gathered_.size() > 0)
        integrateTransformsInternal(&gathered_[0], gathered_.size(), timeStep);
}

// As Bullet's pass, body by body, over the gathered bodies: for a body asleep whose velocities
// are zero it would do nothing, and kinematic bodies that never sleep it leaves alone.
void DynamicsWorld::updateActivationState(btScalar timeStep) {
    if (!ownIslands_ || oddKinematic_ || gDisableDeactivation || gDeactivationTime == 0) {
        btDiscreteDynamicsWorld::updateActivationState(timeStep);
        return;
    }
    for (int i = 0; i < gathered_.size(); ++i) {
        btRigidBody* body = gathered_[i];
        body->updateDeactivation(timeStep);
        if (!body->wantsSleeping()) {
            if (body->getActivationState() != DISABLE_DEACTIVATION)
                body->setActivationState(ACTIVE_TAG);
            continue;
        }
        if (body->getActivationState() == ACTIVE_TAG) body->setActivationState(WANTS_DEACTIVATION);
        if (body->getActivationState() == ISLAND_SLEEPING) {
            body->setAngularVelocity(btVector3(0, 0, 0));
            body->setLinearVelocity(btVector3(0, 0, 0));
        }
    }
}

// Islands are solved in batches of at least the solver's minimum batch size of contacts, as
// Bullet's own island callback does.
void DynamicsWorld::SolveIsland(btCollisionObject** bodies, int numBodies,
                                btPersistentManifold** manifolds, int numManifolds,
                                const btContactSolverInfo& info) {
    if (info.m_minimumSolverBatchSize <= 1) {
        m_constraintSolver->solveGroup(bodies, numBodies, manifolds, numManifolds, nullptr, 0, info,
                                       m_debugDrawer, getDispatcher());
        return;
    }
    for (int i = 0; i < numBodies; ++i) batchBodies_.push_back(bodies[i]);
    for (int i = 0; i < numManifolds; ++i) batchManifolds_.push_back(manifolds[i]);
    if (batchManifolds_.size() > info.m_minimumSolverBatchSize) SolveBatch(info);
}

void DynamicsWorld::SolveBatch(const btContactSolverInfo& info) {
    m_constraintSolver->solveGroup(
        batchBodies_.size() ? &batchBodies_[0] : nullptr, batchBodies_.size(),
        batchManifolds_.size() ? &batchManifolds_[0] : nullptr, batchManifolds_.size(), nullptr, 0,
        info, m_debugDrawer, getDispatcher());
    batchBodies_.resize(0);
    batchManifolds_.resize(0);
}

}  // namespace engine
