#pragma once
// The broadphase pair cache, with one change: when the world removes objects in a batch it
// first drops all their pairs in a single pass over the cache, and then tells the cache to
// skip the per-object scans that Bullet's removal would otherwise make (two passes over all
// pairs for every object removed). Internal to physics.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

ATTRIBUTE_ALIGNED16(class) PairCache final : public btHashedOverlappingPairCache {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    // While set, the caller guarantees that the proxy being removed has no pairs left.
    void SetPairsAlreadyRemoved(bool removed) {
        pairsAlreadyRemoved_ = removed;
    }

    void cleanProxyFromPairs(btBroadphaseProxy * proxy, btDispatcher * dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy * proxy, btDispatcher * dispatcher)
        override;

private:
    bool pairsAlreadyRemoved_ = false;
};

}  // namespace engine
