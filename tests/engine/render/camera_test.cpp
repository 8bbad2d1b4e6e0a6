// Camera conversions between the world and the screen (headless: no window needed).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

// Compares the length of the difference, not each component, so errors on several axes add up
// against `tol`.
testing::AssertionResult NearV(Vector3 a, Vector3 b, float tol = 1e-3f) {
    if ((a - b).Magnitude() <= tol) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "got (" << a.x << ", " << a.y << ", " << a.z << "), expected (" << b.x << ", " << b.y
           << ", " << b.z << ")";
}

class CameraMath : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig config;
        // Twice as wide as high, so a mix-up of width and height shows; the centre is (400, 200).
        config.windowWidth = 800;
        config.windowHeight = 400;
        app_ = std::make_unique<App>(config);
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({1, 2, 3});
        // Turned about two axes and moved off the origin, so that a swapped axis or a lost
        // translation cannot pass by symmetry.
        go->transform()->SetRotation(Quaternion::Euler(20, 30, 0));
        cam_ = go->AddComponent<Camera>();
        cam_->SetFieldOfView(50);
    }
    std::unique_ptr<App> app_;
    Camera* cam_ = nullptr;
};

TEST_F(CameraMath, ScreenSizeAndMainCamera) {
    EXPECT_EQ(cam_->pixelWidth(), 800);
    EXPECT_EQ(cam_->pixelHeight(), 400);
    EXPECT_FLOAT_EQ(cam_->aspect(), 2.0f);
    EXPECT_EQ(Camera::main(), cam_);
    // Being tagged is not enough: a disabled camera is not the main one, and enabling it again
    // brings it back before the tag is tried.
    cam_->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam_->SetEnabled(true);
    cam_->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr) << "only a camera tagged MainCamera is the main one";
}

TEST_F(CameraMath, ScreenAndWorldPointsRoundTrip) {
    const Vector3 screens[] = {{400, 200, 10}, {0, 0, 5}, {800, 400, 50}, {123, 321, 0.3f}};
    for (Vector3 s : screens) {
        Vector3 world = cam_->ScreenToWorldPoint(s);
        // x and y are pixels and z is the depth in world units. The tolerance grows with depth:
        // 0.1 at depth 50, but 0.002 at 0.3.
        EXPECT_TRUE(NearV(cam_->WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z)));
    }
}

TEST_F(CameraMath, ScreenCentreLiesOnTheForwardAxis) {
    const Transform* t = cam_->transform();
    EXPECT_TRUE(NearV(cam_->ScreenToWorldPoint({400, 200, 7}), t->position() + t->forward() * 7));
    // The fixture sets no near plane, so 0.3 is the camera's default distance. Rays start on that
    // plane, not at the camera's position.
    EXPECT_TRUE(
        NearV(cam_->ScreenPointToNearPlane({400, 200}), t->position() + t->forward() * 0.3f));
    Ray ray = cam_->ScreenPointToRay({400, 200});
    EXPECT_TRUE(NearV(ray.direction, t->forward()));
    EXPECT_TRUE(NearV(ray.origin, t->position() + t->forward() * 0.3f));
}

TEST_F(CameraMath, ScreenOriginIsBottomLeftAndYGoesUp) {
    const Transform* t = cam_->transform();
    // One unit up at depth 10 is (1 / 10) / tan(25°) * 200, about 43 pixels above the centre, so y
    // is near 243.
    Vector3 above = cam_->WorldToScreenPoint(t->position() + t->forward() * 10 + t->up());
    Vector3 right = cam_->WorldToScreenPoint(t->position() + t->forward() * 10 + t->right());
    EXPECT_GT(above.y, 200);
    EXPECT_NEAR(above.x, 400, 1e-2);
    EXPECT_GT(right.x, 400);
    EXPECT_NEAR(right.y, 200, 1e-2);
    // The top edge of the screen is half the vertical field of view up.
    Vector3 top = cam_->ScreenToWorldPoint({400, 400, 1});
    // In the camera's space the point is about (0, 0.466, 1), and atan2(0.466, 1) is 25 degrees,
    // half of the 50 set in SetUp.
    Vector3 local = t->InverseTransformPoint(top);
    EXPECT_NEAR(std::atan2(local.y, local.z) * Mathf::Rad2Deg, 25.0f, 1e-2);
}

TEST_F(CameraMath, RaysThroughEveryPointHitWhatProjectsThere) {
    const Vector3 points[] = {{0, 0, 20}, {5, -3, 12}, {-4, 6, 30}};
    for (Vector3 p : points) {
        Vector3 s = cam_->WorldToScreenPoint(p);
        Ray ray = cam_->ScreenPointToRay({s.x, s.y});
        // The distance is measured from the ray's origin on the near plane; measured from the
        // camera it would overshoot the point.
        Vector3 toP = p - ray.origin;
        EXPECT_TRUE(NearV(ray.GetPoint(toP.Magnitude()), p, 1e-2f));
        std::optional<Ray> tap = MainCameraTapRay({s.x, s.y});
        ASSERT_TRUE(tap);
        EXPECT_TRUE(NearV(tap->direction, ray.direction));
    }
}

TEST_F(CameraMath, PointsBehindTheCameraHaveNegativeDepth) {
    const Transform* t = cam_->transform();
    // Depth keeps its sign instead of being a plain distance, so callers can tell a point behind
    // the camera by z < 0.
    EXPECT_NEAR(cam_->WorldToScreenPoint(t->position() - t->forward() * 4).z, -4.0f, 1e-3);
}

}  // namespace
