#pragma once
// Bullet's discrete dynamics world with one change: the step's first pass (damping and the
// predicted transform of every non-static body) skips sleeping bodies. Bullet visits all of
// them every step; the town keeps thousands of props asleep, whose velocities are zero and
// whose predicted transforms nothing reads until they wake (and a body woken before a step is
// awake when that step predicts). Internal to physics.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

ATTRIBUTE_ALIGNED16(class) DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
};

}  // namespace engine
