#pragma once
// Bullet's collision dispatcher with one change: the step's pass over the broadphase pairs
// passes over the pairs of two objects that are both asleep (or fixed) without calling the
// near callback, which would test that and do nothing else. A town at rest is thousands of
// such pairs. Internal to physics.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine {

class CollisionDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                   const btDispatcherInfo& dispatchInfo,
                                   btDispatcher* dispatcher) override;
};

}  // namespace engine
