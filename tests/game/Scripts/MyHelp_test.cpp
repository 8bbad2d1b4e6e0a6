#include "game/Scripts/MyHelp.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct CurveCase {
    const char* name;
    std::vector<Vector3> points;
    float value;
    Vector3 expected;
};

TEST(MyHelpTest, BezierListForm) {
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
    EXPECT_EQ(first.x, points[0].x);
    EXPECT_EQ(first.y, points[0].y);
    EXPECT_EQ(first.z, points[0].z);
    EXPECT_EQ(last.x, points[4].x);
    EXPECT_EQ(last.y, points[4].y);
    EXPECT_EQ(last.z, points[4].z);
}

TEST(MyHelpTest, FixedFormsAgreeWithTheListForm) {
    const Vector3 a{0, 0, 0}, b{1, 4, -2}, c{3, -1, 5}, d{6, 2, 1};
    for (float t : {0.0f, 0.1f, 0.5f, 0.77f, 1.0f, 1.5f}) {
        SCOPED_TRACE(t);
        ExpectNear(MyHelp::BezierCurve(a, b, c, t),
                   MyHelp::BezierCurve(std::vector<Vector3>{a, b, c}, t));
        ExpectNear(MyHelp::BezierCurve(a, b, c, d, t),
                   MyHelp::BezierCurve(std::vector<Vector3>{a, b, c, d}, t));
    }
}

TEST(MyHelpTest, ControlPointCountOutsideTheTableIsRejected) {
    EXPECT_THROW(MyHelp::BezierCurve(std::vector<Vector3>(8, Vector3{}), 0.5f), std::out_of_range);
    EXPECT_THROW(MyHelp::BezierCurve(std::vector<Vector3>(1, Vector3{}), 0.5f), std::out_of_range);
    EXPECT_THROW(MyHelp::BezierCurve(std::vector<Vector3>{}, 0.5f), std::out_of_range);
}

}  // namespace
}  // namespace game
