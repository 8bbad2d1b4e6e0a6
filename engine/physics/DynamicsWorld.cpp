#include "engine/physics/DynamicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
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
