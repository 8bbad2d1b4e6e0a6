#pragma once
// Decides which broadphase pairs exist at all. Besides groups and masks, a pair needs a
// dynamic body on one side, or a trigger on one side and a body (dynamic or kinematic) on
// one side; the solid shape of a body and the triggers that follow it never pair. Pairs of
// fixed geometry with fixed geometry or with kinematic bodies are never created, so the
// ground's thousands of cells cost nothing among themselves. Internal to physics.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

class OverlapFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine
