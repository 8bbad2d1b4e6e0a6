// A body that comes into the world at rest on fixed geometry (within a few centimetres, by
// which it is set down) starts asleep; one placed in the air, moving, over a gap or that does
// not collide with the geometry under it falls. Asleep, it still falls on the step the ground
// under it changes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "PhysicsScene.h"
#include "engine/math/Quaternion.h"

namespace {

using namespace physics_test;
using engine::Mesh;

struct PlacedCase {
    const char* name;
    Vector3 position;                              // of a unit box
    std::function<void(GameObject& box)> prepare;  // before its first step
    bool cellHasMesh;
    bool startsAsleep;
};

const PlacedCase kPlaced[] = {
    {"OnTheGround", {1, 0.5f, 1}, nullptr, true, true},
    {"TurnedOnTheGround",
     {1, 0.5f, 1},
     [](GameObject& b) { b.transform()->SetRotation(engine::Quaternion::Euler(0, 37, 0)); },
     true,
     true},
    {"StraddlingTwoCells", {2, 0.5f, 0}, nullptr, true, true},
    {"TwoCentimetresAboveTheGround", {1, 0.52f, 1}, nullptr, true, true},
    {"TenCentimetresAboveTheGround", {1, 0.6f, 1}, nullptr, true, false},
    {"InTheAir", {1, 3, 1}, nullptr, true, false},
    {"Moving",
     {1, 0.5f, 1},
     [](GameObject& b) {
         b.GetComponent<engine::Rigidbody>()->SetVelocity({2, 0, 0});
     },
     true,
     false},
    {"OverAGap", {1, 0.5f, 1}, nullptr, false, false},
    {"NotCollidingWithTheGround",
     {1, 0.5f, 1},
     [](GameObject& b) {
         b.GetComponent<engine::BoxCollider>()->SetMask(engine::CollisionGroup::Objects);
     },
     true,
     false},
};

void PrintTo(const PlacedCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacedAtRestTest : public testing::TestWithParam<PlacedCase> {};

TEST_P(PlacedAtRestTest, StartsAsleepOnlyWhenResting) {
    const PlacedCase& c = GetParam();
    engine::App app(engine::AppConfig{});
    Mesh square("Square");
    FillSquare(square, 2);
    Cell("Left", c.cellHasMesh ? &square : nullptr, {0, 0, 0});
    Cell("Right", &square, {4, 0, 0});
    GameObject* box = Box("Box", c.position, {1, 1, 1}, true);
    if (c.prepare) c.prepare(*box);
    auto* body = box->GetComponent<engine::Rigidbody>();

    StepPhysics(app, 1);
    EXPECT_EQ(body->IsSleeping(), c.startsAsleep);
    StepPhysics(app, 30);
    const float moved = (box->transform()->position() - c.position).Magnitude();
    if (c.startsAsleep) {
        const Vector3 onTheGround(c.position.x, 0.5f, c.position.z);
        EXPECT_NEAR((box->transform()->position() - onTheGround).Magnitude(), 0, 1e-4f)
            << "asleep where it was placed, set down onto the ground";
        EXPECT_TRUE(body->IsSleeping());
    } else {
        EXPECT_GT(moved, 0.02f) << "falls or slides";
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PlacedAtRestTest, testing::ValuesIn(kPlaced),
                         [](const testing::TestParamInfo<PlacedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PlacedAtRest, AsleepFromTheStartItFallsWhenTheGroundGoesAndWakesNoNeighbour) {
    engine::App app(engine::AppConfig{});
    Mesh square("Square");
    FillSquare(square, 2);
    GameObject* cell = Cell("Cell", &square);
    GameObject* first = Box("First", {-1, 0.5f, -1}, {1, 1, 1}, true);
    StepPhysics(app, 1);
    auto* firstBody = first->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(firstBody->IsSleeping());

    // Another placed beside it: both asleep, nobody woken.
    auto* physics = app.GetModule<engine::PhysicsModule>();
    const uint64_t wakes = physics->Stats().wakes;
    GameObject* second = Box("Second", {0.6f, 0.5f, -1}, {1, 1, 1}, true);
    StepPhysics(app, 1);
    EXPECT_TRUE(firstBody->IsSleeping());
    EXPECT_TRUE(second->GetComponent<engine::Rigidbody>()->IsSleeping());
    EXPECT_EQ(physics->Stats().wakes, wakes);

    cell->GetComponent<engine::MeshCollider>()->SetSharedMesh(nullptr);
    StepPhysics(app, 1);
    EXPECT_LT(firstBody->velocity().y, -0.05f) << "falls on the first step without ground";
    StepPhysics(app, 40);
    EXPECT_LT(first->transform()->position().y, -2.0f);
    EXPECT_LT(second->transform()->position().y, -2.0f);
}

}  // namespace

namespace {

using namespace physics_test;

TEST(PlacedAtRest, SwitchedOffAndOnAndPlacedElsewhereBetweenStepsItSleepsThere) {
    engine::App app(engine::AppConfig{});
    engine::Mesh square("Square");
    FillSquare(square, 2);
    Cell("Cell", &square);
    GameObject* box = Box("Box", {-1, 0.5f, -1}, {1, 1, 1}, true);
    auto* body = box->GetComponent<engine::Rigidbody>();
    StepPhysics(app, 1);
    ASSERT_TRUE(body->IsSleeping());
    // As the object pool does: back to the pool and out again, placed anew, in one frame.
    box->SetActive(false);
    box->SetActive(true);
    box->transform()->SetPosition({1, 0.5f, 1});
    StepPhysics(app, 1);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(box->transform()->position(), Vector3(1, 0.5f, 1));
}

TEST(PlacedAtRest, AnEmptiedCellLeavingTheWorldLaterWakesNobody) {
    engine::App app(engine::AppConfig{});
    engine::Mesh square("Square");
    FillSquare(square, 2);
    Cell("Under", &square);
    GameObject* beside = Cell("Beside", &square, {4, 0, 0});
    GameObject* box = Box("Box", {1.5f, 0.5f, 0}, {1, 1, 1}, true);  // its bounds reach Beside
    auto* body = box->GetComponent<engine::Rigidbody>();
    StepPhysics(app, 1);
    ASSERT_TRUE(body->IsSleeping());
    auto* physics = app.GetModule<engine::PhysicsModule>();
    const uint64_t before = physics->Stats().wakes;
    beside->GetComponent<engine::MeshCollider>()->SetSharedMesh(nullptr);
    StepPhysics(app, 1);
    const uint64_t wakes = physics->Stats().wakes;
    EXPECT_EQ(wakes, before + 1) << "woken once: the ground beside it changed";
    // The emptied cell leaves the world 100 steps later; the box, asleep again by then, stays so.
    StepPhysics(app, 160);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(physics->Stats().wakes, wakes);
}

}  // namespace
