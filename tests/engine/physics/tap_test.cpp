// Taps: the ray of the tap point picks the nearest tappable collider (triggers included),
// seen through what stands in front of it, and the behaviours of that collider's object
// hear OnTap.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "PhysicsScene.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsModule.h"

namespace {

using namespace physics_test;
namespace Group = engine::CollisionGroup;

class TapRecorder final : public engine::BehaviourOf<TapRecorder> {
public:
    static constexpr const char* kTypeName = "TapRecorder";
    void OnTap() override { ++taps; }
    int taps = 0;
};

struct Target {
    bool tappable;
    bool trigger;
    bool partOfBody;  // a child collider of a Rigidbody object (one of the body's shapes)
};

struct TapCase {
    const char* name;
    Target nearer, farther;
    const char* expected;  // "Near", "Far" or nullptr: nobody takes the tap
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

const TapCase kCases[] = {
    {"BothTappable", {true, false, false}, {true, false, false}, "Near"},
    {"NearerNotTappable", {false, false, false}, {true, false, false}, "Far"},
    {"NearerTriggerTappable", {true, true, false}, {true, false, false}, "Near"},
    {"NearerTriggerNotTappable", {false, true, false}, {true, true, false}, "Far"},
    {"NearerIsPartOfABody", {true, false, true}, {true, false, false}, "Near"},
    {"NearerPartOfABodyNotTappable", {false, false, true}, {true, false, false}, "Far"},
    {"NoneTappable", {false, false, false}, {false, true, false}, nullptr},
};

// The tap ray: straight down from 20 units up, at (x, z) = screen point / 100.
std::optional<engine::Ray> DownwardRay(Vector2 screen) {
    return engine::Ray({screen.x / 100.0f, 20, screen.y / 100.0f}, {0, -1, 0});
}

GameObject* Place(const char* name, const Target& t, float height) {
    GameObject* go = nullptr;
    if (t.partOfBody) {
        // The body's own object has a solid collider elsewhere; the target is a child.
        GameObject* root = Box(std::string(name) + "Body", {5, height, 0}, {1, 1, 1}, true);
        root->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        go = Box(name, {0, height, 0}, {1, 1, 1}, false, t.trigger);
        go->transform()->SetParent(root->transform());
    } else {
        go = Box(name, {0, height, 0}, {1, 1, 1}, false, t.trigger);
    }
    auto* collider = go->GetComponent<engine::BoxCollider>();
    collider->SetGroup((t.trigger ? Group::Triggers : Group::Objects) |
                       (t.tappable ? Group::Tappable : 0));
    go->AddComponent<TapRecorder>();
    return go;
}

class TapTest : public testing::TestWithParam<TapCase> {
protected:
    void TearDown() override { engine::PhysicsModule::SetTapRayProvider(nullptr); }
};

TEST_P(TapTest, NearestTappableColliderHearsIt) {
    const TapCase& c = GetParam();
    engine::App app(engine::AppConfig{});
    // After the App: its renderer installs the main camera's ray, which this test replaces.
    engine::PhysicsModule::SetTapRayProvider(DownwardRay);
    GameObject* near = Place("Near", c.nearer, 4);
    GameObject* far = Place("Far", c.farther, 1);
    app.Step();

    app.QueueInput({engine::InputEvent::Type::PointerDown, 1, {0, 0}});
    app.Step();
    app.QueueInput({engine::InputEvent::Type::PointerUp, 1, {0, 0}});
    app.Step();

    int nearTaps = near->GetComponent<TapRecorder>()->taps,
        farTaps = far->GetComponent<TapRecorder>()->taps;
    std::string expected = c.expected ? c.expected : "";
    EXPECT_EQ(nearTaps, expected == "Near" ? 1 : 0);
    EXPECT_EQ(farTaps, expected == "Far" ? 1 : 0);
    // Taken only when something was hit; untaken taps go on to later receivers.
    EXPECT_EQ(app.GetModule<engine::PhysicsModule>()->Tap({0, 0}), c.expected != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Physics, TapTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TapCase>& info) {
                             return std::string(info.param.name);
                         });

// A ray query reports where and on what it hit; a tap point beside everything hits nothing.
TEST(Raycast, ReportsTheHitPointDistanceAndNormal) {
    engine::App app(engine::AppConfig{});
    // After the App: its renderer installs the main camera's ray, which this test replaces.
    engine::PhysicsModule::SetTapRayProvider(DownwardRay);
    GameObject* box = Box("Box", {0, 1, 0}, {2, 2, 2}, false);
    auto hit =
        app.GetModule<engine::PhysicsModule>()->Raycast(engine::Ray({0, 10, 0}, {0, -1, 0}), 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, box->GetComponent<engine::Collider>());
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(
        app.GetModule<engine::PhysicsModule>()->Raycast(engine::Ray({0, 10, 0}, {0, -1, 0}), 7.5f));
    EXPECT_FALSE(
        app.GetModule<engine::PhysicsModule>()->Raycast(engine::Ray({5, 10, 0}, {0, -1, 0}), 100));
}

}  // namespace
