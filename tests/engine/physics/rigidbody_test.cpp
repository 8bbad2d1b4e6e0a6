// Rigid bodies and their transforms: the simulation moves the transform, a script that sets
// the transform moves the body, and the body settings do what they say.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace physics_test;
using engine::Rigidbody;

struct BodyCase {
    const char* name;
    // Builds the scene around the body's object "Body" (made as a 1 x 1 x 1 box at y = 3
    // over a ground at y = 0 unless the case says otherwise) and returns it.
    std::function<GameObject*()> build;
    std::function<void(GameObject* body, int frame)> drive;  // optional, before each frame
    int frames;
    Vector3 expected;  // the object's position after the last frame
    float tolerance;
};

void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

// An object of the scene by name, active or not.
GameObject* Named(const char* name) {
    for (auto& o : engine::Scene::Current()->objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

GameObject* Ground() {
    return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, false);
}
GameObject* FallingBox() {
    Ground();
    return Box("Body", {0, 3, 0}, {1, 1, 1}, true);
}

const BodyCase kCases[] = {
    {"FallsAndLands", FallingBox, nullptr, 120, {0, 0.5f, 0}, 0.02f},
    {"ColliderAfterBodyLands",
     [] {
         Ground();
         GameObject* go = GameObject::Create("Body");
         go->transform()->SetPosition({0, 3, 0});
         go->AddComponent<Rigidbody>();
         go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
         go->GetComponent<Rigidbody>()->SetFreezeRotation(true);
         return go;
     },
     nullptr,
     120,
     {0, 0.5f, 0},
     0.02f},
    // The shape sits above the object's origin: the origin comes to rest on the ground.
    {"OffsetCentreLandsOnItsShape",
     [] {
         GameObject* go = FallingBox();
         go->GetComponent<engine::BoxCollider>()->SetCenter({0, 0.5f, 0});
         return go;
     },
     nullptr,
     120,
     {0, 0, 0},
     0.02f},
    // Two shapes, one on a child: the body rests on the lower one.
    {"ChildColliderJoinsTheBody",
     [] {
         GameObject* go = FallingBox();
         GameObject* foot = Box("Foot", {0, 2, 0}, {1, 1, 1}, false);
         foot->transform()->SetParent(go->transform());
         go->GetComponent<Rigidbody>()->SetFreezeRotation(true);
         return go;
     },
     nullptr,
     150,
     {0, 1.5f, 0},
     0.03f},
    {"WithoutGravityItStays",
     [] {
         GameObject* go = FallingBox();
         go->GetComponent<Rigidbody>()->SetUseGravity(false);
         return go;
     },
     nullptr,
     60,
     {0, 3, 0},
     1e-4f},
    {"VelocityCarriesIt",
     [] {
         GameObject* go = FallingBox();
         go->GetComponent<Rigidbody>()->SetUseGravity(false);
         go->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
         return go;
     },
     nullptr,
     60,
     {2, 3, 0},
     0.05f},
    {"KinematicFollowsTheScriptOnly",
     [] {
         GameObject* go = FallingBox();
         go->GetComponent<Rigidbody>()->SetIsKinematic(true);
         return go;
     },
     [](GameObject* go, int frame) {
         go->transform()->SetPosition({0.05f * static_cast<float>(frame), 3, 0});
     },
     60,
     {0.05f * 59, 3, 0},
     1e-4f},
    // Asleep on the ground, then put up in the air by a script: it falls again.
    {"TeleportedWhileAsleepFallsAgain",
     FallingBox,
     [](GameObject* go, int frame) {
         if (frame == 200) {
             EXPECT_TRUE(go->GetComponent<Rigidbody>()->IsSleeping());
             go->transform()->SetPosition({4, 3, 0});
         }
     },
     320,
     {4, 0.5f, 0},
     0.02f},
    // A kinematic body moved by a script into a box asleep on the ground pushes it along.
    {"KinematicPushesADynamicBody",
     [] {
         Ground();
         Box("Pusher", {-3, 0.5f, 0}, {1, 1, 1}, true)
             ->GetComponent<Rigidbody>()
             ->SetIsKinematic(true);
         return Box("Body", {0, 0.5f, 0}, {1, 1, 1}, true);
     },
     [](GameObject*, int frame) {
         if (frame >= 150)
             Named("Pusher")->transform()->SetPosition(
                 {-3.0f + 0.04f * static_cast<float>(frame - 150), 0.5f, 0});
     },
     250,
     {2.5f, 0.5f, 0},
     0.6f},  // ends past the pusher (at x = 1), with the speed it was given
};

class RigidbodyTest : public testing::TestWithParam<BodyCase> {};

TEST_P(RigidbodyTest, EndsWhereExpected) {
    const BodyCase& c = GetParam();
    engine::App app(engine::AppConfig{});
    GameObject* body = c.build();
    for (int frame = 0; frame < c.frames; ++frame) {
        if (c.drive) c.drive(body, frame);
        app.Step();
    }
    Vector3 p = body->transform()->position();
    EXPECT_NEAR(p.x, c.expected.x, c.tolerance);
    EXPECT_NEAR(p.y, c.expected.y, c.tolerance);
    EXPECT_NEAR(p.z, c.expected.z, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Physics, RigidbodyTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BodyCase>& info) {
                             return std::string(info.param.name);
                         });

// Switched off, moved and switched on again, a kinematic body starts at rest where it is put
// instead of sweeping in from its old place (its velocity comes from its last two poses).
TEST(KinematicBody, ReactivatedElsewhereStartsAtRest) {
    engine::App app(engine::AppConfig{});
    GameObject* go = Box("Kinematic", {-10, 0.5f, 0}, {1, 1, 1}, true);
    auto* body = go->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    StepPhysics(app, 5);
    go->SetActive(false);
    StepPhysics(app, 5);
    go->transform()->SetPosition({0, 0.5f, 0});
    go->SetActive(true);
    float fastest = 0;
    for (int i = 0; i < 5; ++i) {
        StepPhysics(app, 1);
        fastest = std::max(fastest, body->velocity().Magnitude());
    }
    EXPECT_LT(fastest, 1e-3f);
    // Moved by a script, it has the speed of the move.
    go->transform()->SetPosition({0.1f, 0.5f, 0});
    StepPhysics(app, 1);
    EXPECT_NEAR(body->velocity().x, 0.1f / 0.02f, 1e-2f);
}

// The same inputs give the same simulation, to the last bit.
TEST(PhysicsDeterminism, SameInputsSameResult) {
    auto run = [] {
        engine::App app(engine::AppConfig{});
        Ground();
        std::vector<GameObject*> boxes;
        for (int i = 0; i < 12; ++i)
            boxes.push_back(
                Box("Box",
                    {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i),
                     0.2f * static_cast<float>(i % 2)},
                    {1, 1, 1}, true));
        StepFrames(app, 180);
        std::vector<float> out;
        for (GameObject* b : boxes) {
            Vector3 p = b->transform()->position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    std::vector<float> first = run();
    EXPECT_EQ(first, run());
}

}  // namespace
