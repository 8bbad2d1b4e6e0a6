// Fixed ground that a script moves a little every step (the home screen's scrolling strip
// of cells) keeps a broadphase box reaching ahead of it, so that most steps leave the box
// alone. What rays see and what the ground holds up follow the ground's real place.
#include <gtest/gtest.h>

#include <optional>

#include "PhysicsScene.h"
#include "engine/math/Ray.h"

namespace {

using namespace physics_test;

constexpr float kHalf = 2;     // the cell is 4 x 4
constexpr float kStep = 0.1f;  // moved along -x by this much every step

struct Strip {
    engine::App app{engine::AppConfig{}};
    engine::Mesh mesh{"Cell"};
    GameObject* root = nullptr;
    GameObject* cell = nullptr;
    engine::PhysicsModule* physics = nullptr;

    Strip() {
        FillSquare(mesh, kHalf);
        root = GameObject::Create("Strip");
        cell = Cell("Cell", &mesh);
        cell->transform()->SetParent(root->transform(), true);
        physics = app.GetModule<engine::PhysicsModule>();
    }
    // Moves the strip (the cell's parent) one step along, then runs that step.
    void Scroll() {
        engine::Transform* t = root->transform();
        t->SetPosition(t->position() + Vector3(-kStep, 0, 0));
        StepPhysics(app, 1);
    }
    float CellX() const { return cell->transform()->position().x; }
    std::optional<engine::RaycastHit> Down(float x, float z = 0) {
        return physics->Raycast(engine::Ray(Vector3(x, 5, z), Vector3(0, -1, 0)), 10);
    }
};

TEST(MovingGroundTest, RaysAndFallingBodiesFindScrolledGroundWhereItIs) {
    Strip strip;
    StepPhysics(strip.app, 1);
    for (int k = 1; k <= 150; ++k) {
        strip.Scroll();
        const float x = strip.CellX();
        ASSERT_NEAR(x, -kStep * static_cast<float>(k), 1e-3f);
        const auto hit = strip.Down(x + 0.5f * kHalf);
        ASSERT_TRUE(hit.has_value()) << "step " << k;
        EXPECT_EQ(hit->collider, strip.cell->GetComponent<engine::MeshCollider>());
        EXPECT_NEAR(hit->point.y, 0, 1e-4f);
        // Just beyond either edge: inside the box that reaches ahead, but not ground.
        EXPECT_FALSE(strip.Down(x - kHalf - 0.2f).has_value()) << "step " << k;
        EXPECT_FALSE(strip.Down(x + kHalf + 0.2f).has_value()) << "step " << k;
    }
    // Boxes dropped where the cell now is land on it; one dropped where it was falls.
    const float x = strip.CellX();
    GameObject* onCell = Box("OnCell", {x + 1, 2, 0}, {1, 1, 1}, true);
    GameObject* wasCell = Box("WhereItWas", {0, 2, 0}, {1, 1, 1}, true);
    StepPhysics(strip.app, 100);
    EXPECT_NEAR(onCell->transform()->position().y, 0.5f, 0.05f);
    EXPECT_LT(wasCell->transform()->position().y, -2);
}

TEST(MovingGroundTest, BoxAsleepOnScrollingGroundFallsWhenItHasScrolledAway) {
    Strip strip;
    GameObject* box = Box("Box", {0, 0.55f, 0}, {1, 1, 1}, true);
    auto* body = box->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(StepUntil(
        strip.app, [&] { return body->IsSleeping(); }, 600))
        << "the box never went to sleep";
    strip.Scroll();
    EXPECT_FALSE(body->IsSleeping()) << "the ground under it moved";
    // Held up while the cell is under it (its centre over the cell) ...
    while (strip.CellX() + kHalf > 0.3f) {
        strip.Scroll();
        ASSERT_NEAR(box->transform()->position().y, 0.5f, 0.05f) << "cell at " << strip.CellX();
    }
    // ... and falling once it has gone.
    for (int k = 0; k < 40; ++k) strip.Scroll();
    EXPECT_LT(box->transform()->position().y, -1);
}

}  // namespace
