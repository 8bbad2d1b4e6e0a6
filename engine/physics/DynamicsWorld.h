#pragma once
// Bullet's discrete dynamics world with two changes:
// - The step's first pass (damping and the predicted transform of every non-static body)
//   skips sleeping bodies. Bullet visits all of them every step; the town keeps thousands of
//   props asleep, whose velocities are zero and whose predicted transforms nothing reads
//   until they wake (and a body woken before a step is awake when that step predicts).
// - An object added enters the broadphase with the box updateSingleAabb gives it (widened by
//   the contact threshold, and for a moving body over its predicted pose as well). Bullet
//   enters it with its bare box and searches its pairs; the box update that follows every add
//   then moves the tree leaf and searches them again. Entered with the final box, it is
//   inserted and searched once, and the update that follows finds the box in place.
// Internal to physics.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

ATTRIBUTE_ALIGNED16(class) DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addCollisionObject(btCollisionObject * object, int group, int mask) override;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
};

}  // namespace engine
