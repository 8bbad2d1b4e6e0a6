/*
 * Passes Bullet's per-proxy pair removals on to the base cache unless the flag is set; skipping
 * them while pairs remain would leave pairs that point at a removed proxy.
 */
#include "engine/physics/PairCache.h"

namespace engine {

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!pairsAlreadyRemoved_) btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                      btDispatcher* dispatcher) {
    if (!pairsAlreadyRemoved_)
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

}  // namespace engine
