#pragma once
// Bullet's discrete dynamics world with these changes:
// - The step's first pass (damping and the predicted transform of every non-static body)
//   skips sleeping bodies. Bullet visits all of them every step; the town keeps thousands of
//   props asleep, whose velocities are zero and whose predicted transforms nothing reads
//   until they wake (and a body woken before a step is awake when that step predicts).
// - An object added enters the broadphase with the box updateSingleAabb gives it (widened by
//   the contact threshold, and for a moving body over its predicted pose as well). Bullet
//   enters it with its bare box and searches its pairs; the box update that follows every add
//   then moves the tree leaf and searches them again. Entered with the final box, it is
//   inserted and searched once, and the update that follows finds the box in place.
// - Simulation islands: Bullet sorts every dynamic body by island and walks all islands each
//   step, though a town at rest is thousands of islands asleep that nothing touches. Here the
//   islands are found the same way (the same union of broadphase pairs, so the same island
//   ids), but only those with a member awake, or woken by a kinematic contact, are gathered,
//   put to sleep or solved. The contacts reach the solver in the order Bullet gives them; the
//   bodies of a solved group are listed in world order, which the solver does not depend on.
//   With joints, unsplit islands or deterministic pair sorting, Bullet's own path is taken.
// - After the islands, the passes that integrate poses and run the sleep timers take only the
//   bodies of the islands gathered: every other dynamic body is asleep in an island nothing
//   touched, whose pose does not move and whose velocities are zero already (they were set to
//   zero when it fell asleep, and nothing changes them without waking it).
// - Kinematic bodies' poses are saved (for their velocities) from the list of non-static
//   bodies rather than from every object in the world: a body that turns kinematic or dynamic
//   here leaves the world and comes back, so the list always holds every kinematic body.
// Internal to physics.
#include <cstdint>
#include <utility>
#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

ATTRIBUTE_ALIGNED16(class) DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addCollisionObject(btCollisionObject * object, int group, int mask) override;
    void solveConstraints(btContactSolverInfo & solverInfo) override;
    // Takes Bullet's own island pass instead (what the islands here are compared against).
    void UseBulletIslands(bool use) {
        bulletIslands_ = use;
    }

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void calculateSimulationIslands() override;
    void saveKinematicState(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    void updateActivationState(btScalar timeStep) override;

private:
    bool OwnIslands();
    // Wakes `object` as Bullet does for a kinematic contact, and notes its island if it was
    // not gathered.
    void ActivateForKinematic(btCollisionObject * object);
    void SolveIsland(btCollisionObject * *bodies, int numBodies, btPersistentManifold** manifolds,
                     int numManifolds, const btContactSolverInfo& info);
    void SolveBatch(const btContactSolverInfo& info);

    // Per island (indexed by its id, the root of its union-find set).
    enum IslandFlag : uint8_t {
        kStirred = 1,  // a member is not ISLAND_SLEEPING: the island is put to sleep or woken
        kAwake = 2,    // a member is ACTIVE_TAG or DISABLE_DEACTIVATION: it is woken
        kLate = 4,     // woken by a kinematic contact after the islands were settled
    };
    bool bulletIslands_ = false;
    bool ownIslands_ = false;  // this step's islands were found by calculateSimulationIslands
    std::vector<uint8_t> islandFlags_;
    std::vector<int> elementObject_;               // union-find element -> collision object index
    std::vector<std::pair<int, int>> members_;     // (island, collision object index), gathered
    btAlignedObjectArray<btRigidBody*> gathered_;  // their bodies, once solved
    bool oddKinematic_ = false;  // a kinematic body that is not DISABLE_DEACTIVATION
    btAlignedObjectArray<btPersistentManifold*> islandManifolds_;
    btAlignedObjectArray<btCollisionObject*> islandBodies_;
    btAlignedObjectArray<btCollisionObject*> batchBodies_;
    btAlignedObjectArray<btPersistentManifold*> batchManifolds_;
    bool anyLate_ = false;
};

}  // namespace engine
