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

namespace {

// A body of the island scene: a unit box unless it is the ground.
struct Part {
    btVector3 at;
    btScalar mass;           // 0: fixed or kinematic
    bool asleep = false;     // starts ISLAND_SLEEPING
    bool kinematic = false;  // moves along +x at 1 unit per second
    bool responds = true;    // has contact response (a kinematic trigger has none)
    int jumpStep = 0;        // kinematic: instead, jumps by kJump at this step
};

const btVector3 kJump(0, 0, 2.7f);

enum : size_t {
    kGround,
    kStackBottom,
    kStackMiddle,
    kStackTop,
    kFalling,    // lands on the sleeping stack
    kAlone,      // asleep, touched by nothing
    kPusher,     // kinematic, runs into kPushed
    kPushed,     // settles and falls asleep on its contacts; woken by the pusher
    kTrigger,    // kinematic without response, passes through kPassed
    kPassed,     // asleep: a trigger passing through does not wake it
    kSettling,   // awake, at rest: falls asleep after the deactivation time
    kChainNear,  // asleep, box beside kChainFar (one island)
    kChainFar,
    kChainHit,  // lands on kChainFar
    kJumper,    // kinematic, jumps into kStruck
    kStruck,    // settles and falls asleep; struck deep in one step, pushed out that step
};

const std::vector<Part> kIslandScene = {
    {{0, -0.5f, 0}, 0},
    {{0, 0.5f, 0}, 1, true},
    {{0, 1.5f, 0}, 1, true},
    {{0, 2.5f, 0}, 1, true},
    {{0.2f, 5, 0.1f}, 1},
    {{5, 0.5f, 0}, 1, true},
    {{-8, 0.5f, -4}, 0, false, true},
    {{-2.6f, 0.5f, -4}, 1},
    {{-4, 0.5f, 4}, 0, false, true, false},
    {{-2.6f, 0.5f, 4}, 1, true},
    {{3, 0.5f, -3}, 1},
    {{6, 0.5f, 3}, 1, true},
    {{7.05f, 0.5f, 3}, 1, true},
    {{7.1f, 3, 3}, 1},
    {{10, 0.5f, -6}, 0, false, true, true, 270},
    {{10, 0.5f, -2.5f}, 1},
};

struct IslandWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    engine::DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape ground{btVector3(20, 0.5f, 20)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit IslandWorld(bool bulletIslands) {
        world.UseBulletIslands(bulletIslands);
        for (size_t i = 0; i < kIslandScene.size(); ++i) {
            const Part& p = kIslandScene[i];
            btCollisionShape* shape = i == kGround ? &ground : &box;
            btVector3 inertia(0, 0, 0);
            if (p.mass > 0) shape->calculateLocalInertia(p.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(p.mass, nullptr, shape, inertia);
            info.m_startWorldTransform.setOrigin(p.at);
            auto body = std::make_unique<btRigidBody>(info);
            if (p.kinematic) {
                int flags = body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
                if (!p.responds) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
                body->setCollisionFlags(flags);
                body->setActivationState(DISABLE_DEACTIVATION);
            }
            world.addRigidBody(body.get());
            if (p.asleep) body->forceActivationState(ISLAND_SLEEPING);
            bodies.push_back(std::move(body));
        }
    }
    ~IslandWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void Step(int k) {
        for (size_t i = 0; i < kIslandScene.size(); ++i) {
            if (!kIslandScene[i].kinematic) continue;
            btTransform pose = bodies[i]->getWorldTransform();
            const Part& p = kIslandScene[i];
            pose.setOrigin(p.jumpStep ? p.at + (k >= p.jumpStep ? kJump : btVector3(0, 0, 0))
                                      : p.at + btVector3(static_cast<btScalar>(k) / 60, 0, 0));
            bodies[i]->setWorldTransform(pose);
        }
        world.stepSimulation(1.0f / 60, 0);
    }
};

bool Same(const btVector3& a, const btVector3& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

// Islands are found, woken, put to sleep and solved exactly as Bullet's own island pass does:
// every pose, velocity and activation state the same, step for step.
TEST(DynamicsWorldTest, IslandsSleepWakeAndSolveExactlyAsBulletsOwn) {
    IslandWorld bullet(true);
    IslandWorld ours(false);
    std::vector<bool> everAwake(kIslandScene.size(), false);
    bool pushedSlept = false;
    for (int k = 1; k <= 330; ++k) {
        bullet.Step(k);
        ours.Step(k);
        for (size_t i = 0; i < kIslandScene.size(); ++i) {
            const btRigidBody& expected = *bullet.bodies[i];
            const btRigidBody& actual = *ours.bodies[i];
            ASSERT_TRUE(Same(actual.getWorldTransform().getOrigin(),
                             expected.getWorldTransform().getOrigin()))
                << "body " << i << ", step " << k;
            ASSERT_TRUE(Same(actual.getWorldTransform().getBasis()[0],
                             expected.getWorldTransform().getBasis()[0]))
                << "body " << i << ", step " << k;
            ASSERT_TRUE(Same(actual.getLinearVelocity(), expected.getLinearVelocity()))
                << "body " << i << ", step " << k;
            ASSERT_TRUE(Same(actual.getAngularVelocity(), expected.getAngularVelocity()))
                << "body " << i << ", step " << k;
            ASSERT_EQ(actual.getActivationState(), expected.getActivationState())
                << "body " << i << ", step " << k;
            ASSERT_EQ(actual.getDeactivationTime(), expected.getDeactivationTime())
                << "body " << i << ", step " << k;
            if (actual.getActivationState() != ISLAND_SLEEPING) everAwake[i] = true;
        }
        if (k == 240)
            pushedSlept = ours.bodies[kPushed]->getActivationState() == ISLAND_SLEEPING &&
                          ours.bodies[kStruck]->getActivationState() == ISLAND_SLEEPING;
    }
    EXPECT_TRUE(pushedSlept) << "asleep before the kinematic bodies reach them";
    // The scene went through every case.
    for (size_t i : {kStackBottom, kStackTop, kPushed, kChainNear, kChainFar, kStruck})
        EXPECT_TRUE(everAwake[i]) << "body " << i;
    for (size_t i : {kAlone, kPassed}) EXPECT_FALSE(everAwake[i]) << "body " << i;
    EXPECT_EQ(ours.bodies[kSettling]->getActivationState(), ISLAND_SLEEPING);
    EXPECT_GT(ours.bodies[kPushed]->getWorldTransform().getOrigin().x(),
              kIslandScene[kPushed].at.x());
}

}  // namespace
