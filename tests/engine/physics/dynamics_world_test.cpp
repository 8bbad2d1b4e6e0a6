// An object added to the world enters the broadphase in the state that Bullet's own add
// followed by the box update leaves it in: the same box, the same tree leaf, the same pairs.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/DynamicsWorld.h"

namespace {

struct Placed {
    btVector3 at;
    btScalar mass;  // 0: fixed
};

// Fixed ground tiles, and boxes resting on them, just above them (inside the contact
// threshold, inside the broadphase margin, outside both) and beside one another.
const std::vector<Placed> kPlaced = {
    {{0, -0.5f, 0}, 0},   {{2, -0.5f, 0}, 0},        {{0, -0.5f, 2}, 0}, {{0, 0.5f, 0}, 1},
    {{2, 0.51f, 0}, 1},   {{0, 0.56f, 2}, 1},        {{2, 0.7f, 2}, 1},  {{1.02f, 0.5f, 0.3f}, 1},
    {{3.1f, 0.5f, 0}, 1}, {{0.95f, 1.55f, 0.2f}, 1}, {{5, 0.5f, 5}, 1},
};

template <class World>
struct TestWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape shape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    TestWorld() {
        for (size_t i = 0; i < kPlaced.size(); ++i) {
            const Placed& p = kPlaced[i];
            btVector3 inertia(0, 0, 0);
            if (p.mass > 0) shape.calculateLocalInertia(p.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(p.mass, nullptr, &shape, inertia);
            info.m_startWorldTransform.setOrigin(p.at);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setUserIndex(static_cast<int>(i));
            world.addRigidBody(bodies.back().get());
            world.updateSingleAabb(bodies.back().get());
        }
    }
    ~TestWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    std::set<std::pair<int, int>> Pairs() {
        std::set<std::pair<int, int>> out;
        btBroadphasePairArray& pairs =
            broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            int a =
                static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject)->getUserIndex();
            int b =
                static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject)->getUserIndex();
            out.insert({std::min(a, b), std::max(a, b)});
        }
        return out;
    }
};

void ExpectSame(const btVector3& a, const btVector3& b, size_t i) {
    EXPECT_FLOAT_EQ(a.x(), b.x()) << "object " << i;
    EXPECT_FLOAT_EQ(a.y(), b.y()) << "object " << i;
    EXPECT_FLOAT_EQ(a.z(), b.z()) << "object " << i;
}

TEST(DynamicsWorldTest, AddedObjectsEnterTheBroadphaseAsAnAddAndABoxUpdateLeaveThem) {
    TestWorld<btDiscreteDynamicsWorld> bullet;
    TestWorld<engine::DynamicsWorld> ours;
    for (size_t i = 0; i < kPlaced.size(); ++i) {
        auto* expected = static_cast<btDbvtProxy*>(bullet.bodies[i]->getBroadphaseHandle());
        auto* actual = static_cast<btDbvtProxy*>(ours.bodies[i]->getBroadphaseHandle());
        ASSERT_NE(actual, nullptr);
        ExpectSame(actual->m_aabbMin, expected->m_aabbMin, i);
        ExpectSame(actual->m_aabbMax, expected->m_aabbMax, i);
        ExpectSame(actual->leaf->volume.Mins(), expected->leaf->volume.Mins(), i);
        ExpectSame(actual->leaf->volume.Maxs(), expected->leaf->volume.Maxs(), i);
        EXPECT_EQ(ours.bodies[i]->getWorldArrayIndex(), static_cast<int>(i));
    }
    const auto pairs = ours.Pairs();
    EXPECT_EQ(pairs, bullet.Pairs());
    // The boxes inside the margin pair with their tiles; the one far away with nothing.
    EXPECT_TRUE(pairs.count({1, 4}));
    EXPECT_TRUE(pairs.count({2, 5}));
    for (const auto& p : pairs) EXPECT_TRUE(p.first != 10 && p.second != 10);

    // Both step alike (up to the order contacts are solved in).
    for (int k = 0; k < 30; ++k) {
        bullet.world.stepSimulation(1.0f / 60, 0);
        ours.world.stepSimulation(1.0f / 60, 0);
    }
    for (size_t i = 0; i < kPlaced.size(); ++i) {
        const btVector3 d = ours.bodies[i]->getWorldTransform().getOrigin() -
                            bullet.bodies[i]->getWorldTransform().getOrigin();
        EXPECT_LT(d.length(), 1e-3f) << "object " << i;
    }
}

}  // namespace
