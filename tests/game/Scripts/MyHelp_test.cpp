/*
 * Checks the Bézier evaluation and the screen-to-world conversions of MyHelp. The curve tests
 * compare hand-worked points, exact ends, the three- and four-point overloads and rejected point
 * counts, and need no engine. The screen test builds its own App and camera, then compares the
 * results with positions worked out from the camera's height and field of view.
 */
#include "game/Scripts/MyHelp.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

// The tolerance is absolute and applies to each axis separately. A failure is reported from inside
// this helper, so callers looping over cases set a SCOPED_TRACE to show which one failed.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct CurveCase {
    const char* name;
    std::vector<Vector3> points;
    // Curve parameter: 0 is the first point and 1 the last, but values outside that range are
    // legal.
    float value;
    Vector3 expected;
};

TEST(MyHelpTest, BezierListForm) {
    // Expected values are Bernstein sums worked by hand. For four points at t = 0.25, x = 3 * 0.75
    // * 0.0625 * 3 + 0.015625 * 3 = 0.46875. Seven points is the longest list accepted here.
    const std::vector<CurveCase> cases = {
        {"two points: the midpoint", {{0, 0, 0}, {4, 2, -6}}, 0.5f, {2, 1, -3}},
        {"three points", {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, 0.5f, {1, 1, 0}},
        {"four points at a quarter",
         {{0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}},
         0.25f,
         {0.46875f, 1.6875f, 0}},
        {"seven equal points", std::vector<Vector3>(7, Vector3{1, 2, 3}), 0.3f, {1, 2, 3}},
        {"not clamped: extrapolates", {{0, 0, 0}, {1, 0, 0}}, 2.0f, {2, 0, 0}},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(MyHelp::BezierCurve(c.points, c.value), c.expected);
    }
}

TEST(MyHelpTest, EndsAreTheControlPointsThemselves) {
    // Odd values whose Bernstein sums would round differently from the points.
    const std::array<Vector3, 5> points = {Vector3{0.1f, 0.7f, 1e7f}, Vector3{3, 3, 3},
                                           Vector3{-9, 4, 2}, Vector3{5, 5, 5},
                                           Vector3{0.3f, 1e-7f, -1e7f}};
    Vector3 first = MyHelp::BezierCurve(points, 0.0f);
    Vector3 last = MyHelp::BezierCurve(points, 1.0f);
    // Compared exactly, because ExpectNear would let the last point's y of 1e-7 come back as 0.
    EXPECT_EQ(first.x, points[0].x);
    EXPECT_EQ(first.y, points[0].y);
    EXPECT_EQ(first.z, points[0].z);
    EXPECT_EQ(last.x, points[4].x);
    EXPECT_EQ(last.y, points[4].y);
    EXPECT_EQ(last.z, points[4].z);
}

TEST(MyHelpTest, FixedFormsAgreeWithTheListForm) {
    const Vector3 a{0, 0, 0}, b{1, 4, -2}, c{3, -1, 5}, d{6, 2, 1};
    // 1.5 lies past the end, so both forms must also extrapolate alike.
    for (float t : {0.0f, 0.1f, 0.5f, 0.77f, 1.0f, 1.5f}) {
        SCOPED_TRACE(t);
        ExpectNear(MyHelp::BezierCurve(a, b, c, t),
                   MyHelp::BezierCurve(std::vector<Vector3>{a, b, c}, t));
        ExpectNear(MyHelp::BezierCurve(a, b, c, d, t),
                   MyHelp::BezierCurve(std::vector<Vector3>{a, b, c, d}, t));
    }
}

TEST(MyHelpTest, ControlPointCountOutsideTheTableIsRejected) {
    // Eight is one more than the longest list evaluated above, and one is one fewer than the
    // shortest.
    EXPECT_THROW(MyHelp::BezierCurve(std::vector<Vector3>(8, Vector3{}), 0.5f), std::out_of_range);
    EXPECT_THROW(MyHelp::BezierCurve(std::vector<Vector3>(1, Vector3{}), 0.5f), std::out_of_range);
    EXPECT_THROW(MyHelp::BezierCurve(std::vector<Vector3>{}, 0.5f), std::out_of_range);
}

// Screen positions into the world: the main camera's near plane, and the ground below a
// camera looking straight down (as the level editor's does) at a 720 x 1280 screen.
TEST(MyHelpTest, ScreenPositionsIntoTheWorld) {
    engine::App app;
    EXPECT_EQ(MyHelp::ScreenPosToWorld(engine::Vector2{10, 10}).x, 0);  // no framework
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({50, 100, 20});
    // Pitched 90 degrees down, the camera has +z towards the top of the screen and +x to the
    // right.
    camera->transform()->SetEulerAngles({90, 0, 0});
    const engine::Vector2 centre = engine::Input::ScreenSize() * 0.5f;
    ExpectNear(MyHelp::ScreenPosToWorld(*camera, centre),
               Vector3{50, 100 - camera->nearClipPlane(), 20}, 1e-3f);
    struct Row {
        engine::Vector2 screen;
        Vector3 ground;
    };
    // Half the vertical field of view up the screen is 100 * tan(fov / 2) along +z.
    const float up = 100 * std::tan(camera->fieldOfView() * 0.5f * 3.14159265f / 180);
    // Doubling a centre coordinate reaches the top or right edge. The field of view is vertical,
    // so the sideways reach is scaled by the aspect, 720 / 1280.
    const Row rows[] = {{centre, {50, 0, 20}},
                        {{centre.x, centre.y * 2}, {50, 0, 20 + up}},
                        {{centre.x * 2, centre.y}, {50 + up * 720 / 1280, 0, 20}}};
    for (const Row& row : rows) {
        Vector3 ground;
        // Must succeed before ground is compared, hence ASSERT.
        ASSERT_TRUE(MyHelp::ScreenPosToGround(*camera, row.screen, ground));
        ExpectNear(ground, row.ground, 0.01f);  // float unprojection from 100 up
    }
    // Looking up, the ground is behind the camera.
    camera->transform()->SetEulerAngles({-90, 0, 0});
    Vector3 ground;
    EXPECT_FALSE(MyHelp::ScreenPosToGround(*camera, centre, ground));
}

}  // namespace
}  // namespace game
