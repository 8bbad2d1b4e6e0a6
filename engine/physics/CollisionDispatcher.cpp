#include "engine/physics/CollisionDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

void CollisionDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                    const btDispatcherInfo& dispatchInfo,
                                                    btDispatcher* dispatcher) {
    // Sorted pairs, or another near callback: Bullet's own pass.
    if (dispatchInfo.m_deterministicOverlappingPairs || getNearCallback() != &defaultNearCallback) {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, dispatchInfo, dispatcher);
        return;
    }
    // The near callback adds and removes no pairs: the array stays as it is.
    btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!a->isActive() && !b->isActive()) continue;  // needsCollision says no
        defaultNearCallback(pair, *this, dispatchInfo);
    }
}

}  // namespace engine
