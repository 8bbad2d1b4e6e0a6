/*
 * Checks the math types against fixed conventions: y is up, z is forward, positive yaw turns
 * forward to right, matrices are stored by column and view space looks along -z. Most tests build
 * a table of named cases, whose values are often computed while the table is filled, and then
 * compare them in one loop that prints the name on failure. Helper templates run the same
 * threshold checks over several vector types. Rotations are compared by their effect on vectors,
 * since q and -q are the same rotation. The tests share no changing state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_set>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// GoogleTest finds these through ADL, so failures print values instead of bytes.
namespace engine {
void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
void PrintTo(const Color& c, std::ostream* os) { *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
// Prints row by row as a matrix is written on paper, although storage runs down the columns. Going
// through m(row, col) keeps the output independent of that layout.
void PrintTo(const Matrix4x4& m, std::ostream* os) {
    for (int row = 0; row < 4; ++row) {
        *os << (row == 0 ? "[" : " ") << m(row, 0) << " " << m(row, 1) << " " << m(row, 2) << " " << m(row, 3)
            << (row == 3 ? "]" : ";");
    }
}
}  // namespace engine

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector4;
namespace Mathf = engine::Mathf;

// Measures the length of the difference, so the tolerance is an absolute distance, not a limit per
// component. A NaN in either vector makes the comparison false and is reported as a failure.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if ((actual - expected).Magnitude() <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                       << testing::PrintToString(expected);
}

// Compares what the rotations do to the basis vectors, so it does not depend on
// Quaternion's own equality or Angle and is blind to the q / -q ambiguity.
testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-4f) {
    // A rotation is linear, so where it sends the three basis vectors fixes where it sends
    // everything else. The tolerance applies to each image separately.
    for (Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
        if ((actual * axis - expected * axis).Magnitude() > tolerance) {
            return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                               << testing::PrintToString(expected);
        }
    }
    return testing::AssertionSuccess();
}

// Has no default tolerance because the needs differ: the callers use 1e-6 for composed transforms,
// 1e-5 for inverses and 1e-4 for a projection with its large entries.
testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    if (Matrix4x4::Approximately(actual, expected, tolerance)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                       << testing::PrintToString(expected);
}

// ---------------------------------------------------------------------------
// Mathf

TEST(Mathf, FloatHelpers) {
    struct Case {
        const char* name;
        float actual;
        float expected;
    };
    // Some rows worked out: PingPong(3, 2) climbs to 2 and comes back to 1. The reversed
    // InverseLerp is (2.5 - 10) / (0 - 10) = 0.75. SmoothStep at 0.25 weighs 0.25 * 0.25 * (3 -
    // 0.5) = 0.15625, times 10. LerpAngle gives 360 and not 0, so its result is not wrapped.
    const Case cases[] = {
        {"Lerp clamps t above 1", Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f},
        {"Lerp clamps t below 0", Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f},
        {"InverseLerp of equal ends is 0", Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f},
        {"InverseLerp clamps", Mathf::InverseLerp(0.0f, 10.0f, 20.0f), 1.0f},
        {"InverseLerp reversed range", Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f},
        {"Repeat wraps negative input", Mathf::Repeat(-1.0f, 360.0f), 359.0f},
        {"Repeat wraps large input", Mathf::Repeat(730.0f, 360.0f), 10.0f},
        {"PingPong comes back down", Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {"DeltaAngle crosses zero forward", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle crosses zero backward", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"LerpAngle takes the short way", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {"MoveTowards limits the step", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"MoveTowards does not overshoot", Mathf::MoveTowards(0.0f, 10.0f, 30.0f), 10.0f},
        {"MoveTowards downward", Mathf::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f},
        {"MoveTowardsAngle wraps", Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        {"SmoothStep midpoint", Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f},
        {"SmoothStep eases in", Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f},
        {"SmoothStep clamps t", Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f},
        {"Sign of zero is positive", Mathf::Sign(0.0f), 1.0f},
        {"Sign of negative", Mathf::Sign(-0.1f), -1.0f},
        {"Log with base", Mathf::Log(8.0f, 2.0f), 3.0f},
    };
    for (const Case& c : cases) {
        // The tolerance is absolute, which suits results of this size; the name is the only hint
        // to the failing row, as the loop reports one source line for all.
        EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.name;
    }
}

TEST(Mathf, IntegerRounding) {
    struct Case {
        const char* name;
        int actual;
        int expected;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Adding 0.5 and flooring
    // would turn 2.5 into 3, and rounding away from zero would turn -2.5 into -3.
    const Case cases[] = {
        {"FloorToInt rounds negatives down", Mathf::FloorToInt(-0.5f), -1},
        {"CeilToInt rounds negatives up", Mathf::CeilToInt(-0.5f), 0},
        {"RoundToInt tie to even below", Mathf::RoundToInt(2.5f), 2},
        {"RoundToInt tie to even above", Mathf::RoundToInt(3.5f), 4},
        {"RoundToInt negative tie", Mathf::RoundToInt(-2.5f), -2},
        {"RoundToInt ordinary", Mathf::RoundToInt(2.6f), 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

// Pins two limits at once: a relative one for ordinary values, lying between 5e-7 and 2e-6 by the
// rows at one million, and a very small absolute one that takes over near zero, where a relative
// test is of no use.
TEST(Mathf, Approximately) {
    struct Case {
        float a;
        float b;
        bool expected;
    };
    // 1.0f + 1e-7f is not lost in rounding: it becomes the next float above 1, so that row
    // compares two different values.
    const Case cases[] = {
        {0.0f, 0.0f, true},
        {1.0f, 1.0f + 1e-7f, true},
        {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},  // relative 5e-7
        {1e6f, 1e6f + 2.0f, false},  // relative 2e-6
        {0.0f, Mathf::Epsilon, true},  // inside the absolute floor near zero
        {0.0f, 1e-30f, false},
        {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // The result must not depend on which argument supplies the scale of the relative
        // comparison.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << "swapped: " << c.a << " vs " << c.b;
    }
}

// ---------------------------------------------------------------------------
// Vectors: behaviour shared by Vector2, Vector3, Vector4 (and Color equality)

template <typename V>
V AxisVector(int axis, float length) {
    V v{};
    // Needs a type with a writable index operator, and an axis below its number of components.
    // Nothing here checks the latter.
    v[axis] = length;
    return v;
}

// Walks each length along each axis and compares Normalized() with the in-place Normalize(). The
// caller passes the component count that belongs to V, since the template cannot derive it.
template <typename V>
void ExpectNormalizeThreshold(int dimensions, const char* typeName) {
    struct Case {
        const char* name;
        float length;
        bool expectUnit;
    };
    // Exactly 1e-5 must still count as zero and the very next float must not, so the limit is a
    // strict "greater than". Vectors along one axis keep the length equal to a single component,
    // without a sum of squares blurring that edge.
    const Case cases[] = {
        {"zero", 0.0f, false},
        {"well below threshold", 1e-6f, false},
        {"exactly 1e-5", 1e-5f, false},
        {"one ulp above 1e-5", std::nextafter(1e-5f, 1.0f), true},
        {"twice the threshold", 2e-5f, true},
        {"ordinary length", 5.0f, true},
        {"negative ordinary length", -5.0f, true},
    };
    for (const Case& c : cases) {
        // Trying each axis catches a length computation that leaves out one component.
        for (int axis = 0; axis < dimensions; ++axis) {
            const V v = AxisVector<V>(axis, c.length);
            const V normalized = v.Normalized();
            // A copy, because Normalize() changes its object and v is still the reference for this
            // axis.
            V inPlace = v;
            inPlace.Normalize();
            // A vector of length 5 along minus y must give -1 on y, hence the sign. Rows at or
            // below the threshold expect the zero vector, not the unchanged input.
            const V expected = c.expectUnit ? AxisVector<V>(axis, Mathf::Sign(c.length)) : V::Zero();
            for (int i = 0; i < dimensions; ++i) {
                EXPECT_NEAR(normalized[i], expected[i], 1e-6f) << typeName << " " << c.name << " axis " << axis;
                // Exact, unlike the line above: the two forms may round, but they have to round
                // alike.
                EXPECT_EQ(inPlace[i], normalized[i]) << typeName << " Normalize() " << c.name << " axis " << axis;
            }
        }
    }
}

TEST(Vectors, NormalizeTreatsLengthUpTo1e5AsZero) {
    ExpectNormalizeThreshold<Vector2>(2, "Vector2");
    ExpectNormalizeThreshold<Vector3>(3, "Vector3");
    ExpectNormalizeThreshold<Vector4>(4, "Vector4");
}

TEST(Vectors, NormalizedHasUnitLengthAndKeepsDirection) {
    // The third input is about 1.7e-4 long, small but above the 1e-5 limit, so it must be
    // normalised like the rest. The fourth is about 37000 long.
    const Vector3 inputs[] = {{3.0f, 4.0f, 0.0f}, {-1.0f, 2.0f, -3.0f}, {1e-4f, -1e-4f, 1e-4f}, {1e4f, 2e4f, 3e4f}};
    for (Vector3 v : inputs) {
        const Vector3 n = v.Normalized();
        EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-6f) << testing::PrintToString(v);
        // Unit length alone would accept a vector pointing anywhere, so the direction is checked
        // as an angle in degrees.
        EXPECT_NEAR(Vector3::Angle(n, v), 0.0f, 1e-3f) << testing::PrintToString(v);
    }
}

// Builds a vector at a chosen squared distance from one filled with base. The distance is divided
// evenly among the first spreadOver components, which must number at least one because of the
// division.
template <typename V>
V SpreadOffset(int dimensions, int spreadOver, float sqrLength, float base) {
    V v{};
    // Squares add up: for 0.9e-10 over three components each gets sqrt(3e-11), about 5.5e-6, and
    // the three squares sum to 0.9e-10 again.
    const float component = std::sqrt(sqrLength / static_cast<float>(spreadOver));
    for (int i = 0; i < dimensions; ++i) {
        v[i] = base + (i < spreadOver ? component : 0.0f);
    }
    return v;
}

template <typename V>
V Filled(int dimensions, float value) {
    V v{};
    for (int i = 0; i < dimensions; ++i) {
        v[i] = value;
    }
    return v;
}

// Places pairs just inside and just outside the equality limit, first around zero, where small
// differences are stored precisely, then around 1, where floats are about 1.2e-7 apart.
template <typename V>
void ExpectEqualityThreshold(int dimensions, const char* typeName) {
    struct Case {
        const char* name;
        float base;         // every component of the reference value
        float sqrDiff;      // squared length of the difference
        bool allComponents; // difference spread over all components, else x only
        bool expectEqual;
    };
    // Margins of about 5% in length leave room for rounding at base 1.
    const Case cases[] = {
        {"identical", 1.0f, 0.0f, false, true},
        {"x just below", 0.0f, 0.9e-10f, false, true},
        {"x just above", 0.0f, 1.1e-10f, false, false},
        {"spread just below", 0.0f, 0.9e-10f, true, true},
        {"spread just above", 0.0f, 1.1e-10f, true, false},
        {"offset from 1, just below", 1.0f, 0.9e-10f, false, true},
        {"offset from 1, just above", 1.0f, 1.1e-10f, false, false},
        {"clearly different", 1.0f, 1e-4f, true, false},
    };
    for (const Case& c : cases) {
        const V a = Filled<V>(dimensions, c.base);
        // Spreading the difference tells a sum of squares from a test per component. Over four
        // components, 1.1e-10 gives about 5.2e-6 each, below 1e-5 taken singly, yet the vectors
        // must count as different.
        const V b = SpreadOffset<V>(dimensions, c.allComponents ? dimensions : 1, c.sqrDiff, c.base);
        EXPECT_EQ(a == b, c.expectEqual) << typeName << " " << c.name;
        EXPECT_EQ(b == a, c.expectEqual) << typeName << " swapped " << c.name;
        // Checks != on its own rather than trusting it to be the negation of ==.
        EXPECT_EQ(a != b, !c.expectEqual) << typeName << " != " << c.name;
    }
}

TEST(Vectors, EqualityIsSquaredDifferenceBelow1e10) {
    ExpectEqualityThreshold<Vector2>(2, "Vector2");
    ExpectEqualityThreshold<Vector3>(3, "Vector3");
    ExpectEqualityThreshold<Vector4>(4, "Vector4");
    // Color goes through the same helper, so it too has to offer an index operator, and alpha
    // counts toward the difference like any channel.
    ExpectEqualityThreshold<Color>(4, "Color");
}

TEST(Vectors, Vector3Operations) {
    struct Case {
        const char* name;
        Vector3 actual;
        Vector3 expected;
    };
    // Some rows worked out: projecting (1, 2, 3) onto (0, 5, 0) gives 10 / 25 * 5 = 2 on y, so the
    // axis length cancels. Clamping (3, 4, 0), of length 5, to 2.5 halves it. Slerp between
    // lengths 2 and 4 has length 3 halfway.
    const Case cases[] = {
        // Cross handedness fixes which way normals and SignedAngle point.
        {"Cross(Right, Up) is Forward", Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward()},
        {"Cross(Up, Forward) is Right", Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right()},
        {"Project onto unnormalised axis", Vector3::Project({1.0f, 2.0f, 3.0f}, {0.0f, 5.0f, 0.0f}), {0.0f, 2.0f, 0.0f}},
        {"Project onto zero is zero", Vector3::Project({1.0f, 2.0f, 3.0f}, Vector3::Zero()), Vector3::Zero()},
        {"ProjectOnPlane removes normal part", Vector3::ProjectOnPlane({1.0f, 2.0f, 3.0f}, {0.0f, 5.0f, 0.0f}),
         {1.0f, 0.0f, 3.0f}},
        {"Reflect off the ground", Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::Up()), {1.0f, 1.0f, 0.0f}},
        {"ClampMagnitude shortens", Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 2.5f), {1.5f, 2.0f, 0.0f}},
        {"ClampMagnitude keeps short vectors", Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 10.0f), {3.0f, 4.0f, 0.0f}},
        {"MoveTowards steps by distance", Vector3::MoveTowards(Vector3::Zero(), {0.0f, 0.0f, 10.0f}, 4.0f),
         {0.0f, 0.0f, 4.0f}},
        {"MoveTowards does not overshoot", Vector3::MoveTowards(Vector3::Zero(), {3.0f, 4.0f, 0.0f}, 6.0f),
         {3.0f, 4.0f, 0.0f}},
        {"Lerp clamps t", Vector3::Lerp(Vector3::Zero(), Vector3::One(), 2.0f), Vector3::One()},
        {"Slerp halfway keeps arc and averages length",
         Vector3::Slerp({2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}, 0.5f),
         Vector3{1.0f, 0.0f, 1.0f}.Normalized() * 3.0f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.actual, c.expected, 1e-5f)) << c.name;
    }
    // Opposite vectors have no unique arc; any perpendicular midpoint of unit length will do.
    const Vector3 halfway = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
    // Tests the two properties a valid midpoint must have instead of one fixed vector, so the
    // choice of perpendicular stays free.
    EXPECT_NEAR(Vector3::Dot(halfway, Vector3::Right()), 0.0f, 1e-5f);
    EXPECT_NEAR(halfway.Magnitude(), 1.0f, 1e-5f);
}

TEST(Vectors, AngleBetweenVectors) {
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 to;
        float expected;  // unsigned, degrees
    };
    // Angles do not depend on the lengths, and a zero vector gives 0 instead of NaN. The tiny case
    // is 0.001 rad, or 0.0573 degrees, where the tolerance of 1e-4 is still far below the angle
    // itself.
    const Case cases[] = {
        {"perpendicular", Vector3::Right(), Vector3::Up(), 90.0f},
        {"same direction", {1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f}, 0.0f},
        {"opposite", Vector3::Forward(), Vector3::Back(), 180.0f},
        {"45 degrees, unequal lengths", Vector3::Right(), {3.0f, 3.0f, 0.0f}, 45.0f},
        {"obtuse", Vector3::Right(), {-1.0f, 1.0f, 0.0f}, 135.0f},
        // acos of a float dot product would be off by ~3% here.
        {"tiny angle stays accurate", Vector3::Right(), {1.0f, 1e-3f, 0.0f}, 0.0572958f},
        {"zero from", Vector3::Zero(), Vector3::Up(), 0.0f},
        {"zero to", Vector3::Up(), Vector3::Zero(), 0.0f},
        {"both zero", Vector3::Zero(), Vector3::Zero(), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-4f) << c.name;
        // The unsigned angle has to be symmetric, which also puts the zero vector on either side.
        EXPECT_NEAR(Vector3::Angle(c.to, c.from), c.expected, 1e-4f) << c.name << " swapped";
        const Vector2 from2{c.from.x, c.from.y};
        const Vector2 to2{c.to.x, c.to.y};
        // Vector2 can reuse a row only if dropping z loses nothing. Forward and Back, for
        // instance, would both shrink to zero vectors and expect the wrong angle.
        if (c.from.z == 0.0f && c.to.z == 0.0f) {
            EXPECT_NEAR(Vector2::Angle(from2, to2), c.expected, 1e-4f) << "Vector2 " << c.name;
        }
    }
}

TEST(Vectors, SignedAngleFollowsRotationSense) {
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 to;
        Vector3 axis;
        float expected;
    };
    // The axis only decides the sign, the size being the angle between the two vectors. Flipping
    // the axis negates the result, and a leaning axis such as (0, 1, 5) leaves it at 90.
    const Case cases[] = {
        // Same sense as positive yaw: forward turns toward right.
        {"forward to right about up", Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90.0f},
        {"forward to left about up", Vector3::Forward(), Vector3::Left(), Vector3::Up(), -90.0f},
        {"axis flipped", Vector3::Forward(), Vector3::Right(), Vector3::Down(), -90.0f},
        {"axis need not be perpendicular", Vector3::Forward(), Vector3::Right(), {0.0f, 1.0f, 5.0f}, 90.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-4f) << c.name;
        // The rotation about the axis by the signed angle must actually reach the target.
        if (Vector3::Dot(c.axis, c.from) == 0.0f) {
            // Ties SignedAngle to AngleAxis, so the two cannot drift to opposite senses. The
            // condition skips the leaning axis: turning forward by 90 degrees about it would trace
            // a cone and miss the target.
            const Vector3 rotated = Quaternion::AngleAxis(c.expected, c.axis) * c.from;
            EXPECT_TRUE(Near(rotated, c.to)) << c.name;
        }
    }
    // Vector2: counter-clockwise (x toward y) is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    // Swapping the arguments flips the sign.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
}

TEST(Vectors, Vector2IntHashSpreadsGridCells) {
    // Grid cells are the main hash key; every cell of a 101x101 grid around the
    // origin must get its own hash (x ^ y style hashes collide on (a, b)/(b, a)).
    std::unordered_set<size_t> hashes;
    // Holds the cells themselves, next to the set of bare hash values, so both hashing and
    // equality of the key type are exercised.
    std::unordered_set<Vector2Int> cells;
    int count = 0;
    for (int x = -50; x <= 50; ++x) {
        for (int y = -50; y <= 50; ++y) {
            // Stores the full hash value, not a bucket number, so the size of the set counts
            // distinct hashes regardless of how a container would reduce them.
            hashes.insert(std::hash<Vector2Int>{}({x, y}));
            cells.insert({x, y});
            ++count;
        }
    }
    // 101 * 101 = 10201 cells, so a single shared hash value makes the set one short.
    EXPECT_EQ(hashes.size(), static_cast<size_t>(count));
    EXPECT_EQ(cells.size(), static_cast<size_t>(count));
    EXPECT_EQ(cells.count({3, -7}), 1u);
    // Relies on the implicit conversion from integer to float vector; the line stops compiling if
    // that becomes explicit.
    const Vector2 asFloat = Vector2Int{3, -7};
    EXPECT_EQ(asFloat, Vector2(3.0f, -7.0f));
}

TEST(Colors, Conversions) {
    struct Case {
        const char* name;
        Color actual;
        Color expected;
    };
    // Bytes map by division by 255, so 51 gives 0.2. In the hex form red is the highest byte and
    // alpha the lowest: FF is 1, 33 is 0.2, 66 is 0.4 and 00 is an alpha of 0.
    const Case cases[] = {
        {"RGBA8 full range", Color::FromRGBA8(255, 0, 51, 255), {1.0f, 0.0f, 0.2f, 1.0f}},
        {"RGBA8 alpha defaults opaque", Color::FromRGBA8(0, 0, 0), Color::Black()},
        {"hex channel order", Color::FromHexRGBA(0xFF336600u), {1.0f, 0.2f, 0.4f, 0.0f}},
        {"Lerp clamps t", Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White()},
        {"Lerp halfway includes alpha", Color::Lerp(Color::Clear(), Color::White(), 0.5f), {0.5f, 0.5f, 0.5f, 0.5f}},
        {"Vector4 round trip", Color::FromVector4(Color(0.1f, 0.2f, 0.3f, 0.4f).ToVector4()),
         {0.1f, 0.2f, 0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        // Color's == allows a squared difference below 1e-10, which absorbs the rounding in values
        // such as 51 / 255.
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Quaternion

TEST(Quaternions, RotateVectorsInEngineConvention) {
    struct Case {
        const char* name;
        Quaternion rotation;
        Vector3 input;
        Vector3 expected;
    };
    // "roll then pitch" takes right to up by the roll and up to forward by the pitch. In the other
    // order pitch would leave right alone and the result would be up. The product row reads the
    // same way: pitch takes up to forward, then yaw takes forward to right.
    const Case cases[] = {
        {"yaw 90 turns forward to right", Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::Forward(), Vector3::Right()},
        {"yaw -90 turns forward to left", Quaternion::Euler(0.0f, -90.0f, 0.0f), Vector3::Forward(), Vector3::Left()},
        {"pitch 90 turns forward down", Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::Forward(), Vector3::Down()},
        {"roll 90 turns right up", Quaternion::Euler(0.0f, 0.0f, 90.0f), Vector3::Right(), Vector3::Up()},
        // These two distinguish z-then-x-then-y from other orders.
        {"roll then pitch", Quaternion::Euler(90.0f, 0.0f, 90.0f), Vector3::Right(), Vector3::Forward()},
        {"roll then yaw", Quaternion::Euler(0.0f, 90.0f, 90.0f), Vector3::Right(), Vector3::Up()},
        {"pitch then yaw", Quaternion::Euler(Vector3{-90.0f, 90.0f, 0.0f}), Vector3::Right(), Vector3::Back()},
        {"AngleAxis matches yaw", Quaternion::AngleAxis(90.0f, {0.0f, 2.0f, 0.0f}), Vector3::Forward(),
         Vector3::Right()},
        {"AngleAxis about a diagonal cycles axes", Quaternion::AngleAxis(120.0f, Vector3::One()), Vector3::Right(),
         Vector3::Up()},
        {"AngleAxis with zero axis is identity", Quaternion::AngleAxis(45.0f, Vector3::Zero()), {1.0f, 2.0f, 3.0f},
         {1.0f, 2.0f, 3.0f}},
        {"product applies right operand first",
         Quaternion::Euler(0.0f, 90.0f, 0.0f) * Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::Up(),
         Vector3::Right()},
        {"Inverse undoes", Quaternion::Euler(10.0f, 20.0f, 30.0f).Inverse() * Quaternion::Euler(10.0f, 20.0f, 30.0f),
         {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
        {"Inverse of non-unit quaternion", Quaternion::Inverse({0.0f, 2.0f, 0.0f, 2.0f}) * Quaternion{0.0f, 2.0f, 0.0f, 2.0f},
         {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        // Compares rotated vectors, not quaternion components, so an implementation may return
        // either sign of a quaternion.
        EXPECT_TRUE(Near(c.rotation * c.input, c.expected)) << c.name;
    }
}

TEST(Quaternions, ToAngleAxisRoundTrip) {
    struct Case {
        const char* name;
        float angle;
        Vector3 axis;
        float expectedAngle;  // reported in [0, 180]
        Vector3 expectedAxis;
    };
    // 270 degrees about up equals -90 about up, which is reported as 90 about down so that the
    // angle stays within range. The identity has no axis of its own; the expected answer is the
    // fixed choice Right, whatever axis went in.
    const Case cases[] = {
        {"quarter turn about up", 90.0f, Vector3::Up(), 90.0f, Vector3::Up()},
        {"negative angle flips the axis", -30.0f, Vector3::Right(), 30.0f, Vector3::Left()},
        {"beyond 180 goes the other way", 270.0f, Vector3::Up(), 90.0f, Vector3::Down()},
        {"unnormalised axis", 45.0f, {0.0f, 0.0f, 3.0f}, 45.0f, Vector3::Forward()},
        {"identity", 0.0f, Vector3::Up(), 0.0f, Vector3::Right()},
    };
    for (const Case& c : cases) {
        // Starts outside the reported range, so an output that was not written shows up as a
        // failure.
        float angle = -1.0f;
        Vector3 axis;
        Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.expectedAngle, 1e-3f) << c.name;
        EXPECT_TRUE(Near(axis, c.expectedAxis)) << c.name;
    }
}

TEST(Quaternions, EqualityMeansSameRotation) {
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    struct Case {
        const char* name;
        Quaternion a;
        Quaternion b;
        bool expectEqual;
    };
    // Equality is tolerant: 0.05 degrees apart is equal and 1 degree is not, so the limit lies
    // somewhere between. It must also ignore the overall sign, since negating all four components
    // leaves the rotation unchanged.
    const Case cases[] = {
        {"negated quaternion", q, {-q.x, -q.y, -q.z, -q.w}, true},
        {"full turn is -identity", Quaternion::Identity(), Quaternion::Euler(0.0f, 360.0f, 0.0f), true},
        {"Euler and AngleAxis agree", Quaternion::Euler(0.0f, 90.0f, 0.0f), Quaternion::AngleAxis(90.0f, Vector3::Up()),
         true},
        {"0.05 degrees apart", Quaternion::Identity(), Quaternion::AngleAxis(0.05f, Vector3::Up()), true},
        {"1 degree apart", Quaternion::Identity(), Quaternion::AngleAxis(1.0f, Vector3::Up()), false},
        {"different axes", Quaternion::AngleAxis(90.0f, Vector3::Up()), Quaternion::AngleAxis(90.0f, Vector3::Right()),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.expectEqual) << c.name;
        EXPECT_EQ(c.a != c.b, !c.expectEqual) << c.name;
    }
}

TEST(Quaternions, LookRotationRoundTripsForward) {
    struct Case {
        const char* name;
        Vector3 forward;
        Vector3 up;
    };
    // The last two rows give forward and up on one line, where their cross product vanishes and up
    // cannot settle the roll. The steep row comes close to that but still has a usable right
    // vector.
    const Case cases[] = {
        {"forward", Vector3::Forward(), Vector3::Up()},
        {"right", Vector3::Right(), Vector3::Up()},
        {"back (180 degree yaw)", Vector3::Back(), Vector3::Up()},
        {"oblique, unnormalised", {1.0f, 2.0f, 3.0f}, Vector3::Up()},
        {"looking down steeply", {0.01f, -1.0f, 0.0f}, Vector3::Up()},
        {"tilted up vector", Vector3::Forward(), {1.0f, 1.0f, 0.0f}},
        {"straight up (parallel to up)", Vector3::Up(), Vector3::Up()},
        {"straight down (parallel to up)", Vector3::Down(), Vector3::Up()},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // LookRotation accepts a forward of any length, while a rotated unit vector has length 1,
        // so the comparison needs the normalised direction.
        const Vector3 f = c.forward.Normalized();
        EXPECT_TRUE(Near(q * Vector3::Forward(), f)) << c.name;
        // Guards the fallback for parallel vectors, where dividing by a vanishing length would
        // show up here.
        EXPECT_NEAR(q.Magnitude(), 1.0f, 1e-5f) << c.name;
        const Vector3 right = Vector3::Cross(c.up, f);
        // Right is defined only if up and forward are not parallel. The steep row has a cross
        // product of about 0.01 and is checked in full; for straight up and down only forward and
        // unit length are required.
        if (right.Magnitude() > 1e-3f) {
            // Local up is the requested up made perpendicular to forward.
            EXPECT_TRUE(Near(q * Vector3::Up(), Vector3::ProjectOnPlane(c.up, f).Normalized())) << c.name;
            EXPECT_TRUE(Near(q * Vector3::Right(), right.Normalized())) << c.name;
        }
    }
    // A zero direction has no heading, and the answer is identity rather than NaN. The next line
    // leaves out up and must get the same result as a plain yaw of 90 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
}

TEST(Quaternions, FromToRotationMapsDirections) {
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 to;
        float expectedAngle;
    };
    // Exactly opposite vectors have many half-turns between them, so the cross product gives no
    // axis; one row per axis makes sure the substitute axis works for each. The nearly opposite
    // row is 180 - 0.0573 degrees.
    const Case cases[] = {
        {"perpendicular", Vector3::Forward(), Vector3::Right(), 90.0f},
        {"same direction", {1.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, 0.0f},
        {"opposite along z", Vector3::Forward(), Vector3::Back(), 180.0f},
        {"opposite along y", Vector3::Up(), Vector3::Down(), 180.0f},
        {"opposite along x", Vector3::Right(), Vector3::Left(), 180.0f},
        {"nearly opposite", Vector3::Right(), {-1.0f, 1e-3f, 0.0f}, 179.9427f},
        {"oblique, unnormalised", {3.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 4.0f}, 90.0f},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // Both sides are normalised because a rotation keeps length, while from and to may differ
        // in theirs.
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized())) << c.name;
        // Landing on the target is not enough: an added twist about the target direction would
        // land there too. Asking for the smallest angle rules that out.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), c.expectedAngle, 1e-2f) << c.name;
    }
    // A zero vector gives no direction to turn from, and the result is identity.
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity()));
}

TEST(Quaternions, AngleBetweenRotations) {
    struct Case {
        const char* name;
        Quaternion a;
        Quaternion b;
        float expected;
    };
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    // The row with the product turns by 25 degrees on top of q, so the difference must be 25
    // whatever q is. At 0.01 degrees the cosine of the half angle rounds to 1 in a float, so an
    // angle taken from a float dot product alone would come out as 0.
    const Case cases[] = {
        {"quarter yaw", Quaternion::Identity(), Quaternion::Euler(0.0f, 90.0f, 0.0f), 90.0f},
        {"half turn", Quaternion::Identity(), Quaternion::Euler(0.0f, 180.0f, 0.0f), 180.0f},
        {"across zero", Quaternion::Euler(0.0f, 10.0f, 0.0f), Quaternion::Euler(0.0f, -10.0f, 0.0f), 20.0f},
        {"q and -q", q, {-q.x, -q.y, -q.z, -q.w}, 0.0f},
        {"270 yaw is 90 the other way", Quaternion::Identity(), Quaternion::Euler(0.0f, 270.0f, 0.0f), 90.0f},
        {"relative to non-identity", q, Quaternion::AngleAxis(25.0f, {1.0f, -2.0f, 0.5f}) * q, 25.0f},
        {"small angle stays accurate", Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Up()), 0.01f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.expected, 1e-3f) << c.name;
    }
}

TEST(Quaternions, Interpolation) {
    const Quaternion yaw0 = Quaternion::Identity();
    const Quaternion yaw90 = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // The same rotation as yaw90 with every sign reversed. Interpolating the raw components toward
    // it would go the long way round, so the functions have to look at the sign of the dot product
    // first.
    const Quaternion negYaw90{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w};
    struct Case {
        const char* name;
        Quaternion actual;
        Quaternion expected;
    };
    // The quarter row separates Slerp from a normalised Lerp, which would reach about 21.6 degrees
    // instead of 22.5. At the halfway point the two agree, which is why Lerp can be tested there
    // against an exact angle.
    const Case cases[] = {
        {"Slerp halfway", Quaternion::Slerp(yaw0, yaw90, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f)},
        {"Slerp quarter has constant speed", Quaternion::Slerp(yaw0, yaw90, 0.25f),
         Quaternion::Euler(0.0f, 22.5f, 0.0f)},
        {"Slerp clamps t above 1", Quaternion::Slerp(yaw0, yaw90, 1.5f), yaw90},
        {"Slerp clamps t below 0", Quaternion::Slerp(yaw0, yaw90, -0.5f), yaw0},
        {"Slerp takes the short way for negated target", Quaternion::Slerp(yaw0, negYaw90, 0.5f),
         Quaternion::Euler(0.0f, 45.0f, 0.0f)},
        {"Slerp across 180 goes the short way", Quaternion::Slerp(Quaternion::Euler(0.0f, 170.0f, 0.0f),
                                                                  Quaternion::Euler(0.0f, -170.0f, 0.0f), 0.5f),
         Quaternion::Euler(0.0f, 180.0f, 0.0f)},
        {"Slerp of nearly equal rotations", Quaternion::Slerp(yaw0, Quaternion::Euler(0.0f, 1.0f, 0.0f), 0.5f),
         Quaternion::Euler(0.0f, 0.5f, 0.0f)},
        {"SlerpUnclamped extrapolates", Quaternion::SlerpUnclamped(yaw0, Quaternion::Euler(0.0f, 45.0f, 0.0f), 2.0f),
         yaw90},
        {"Lerp halfway (symmetric, equals slerp)", Quaternion::Lerp(yaw0, negYaw90, 0.5f),
         Quaternion::Euler(0.0f, 45.0f, 0.0f)},
        {"RotateTowards limits the step", Quaternion::RotateTowards(yaw0, yaw90, 30.0f),
         Quaternion::Euler(0.0f, 30.0f, 0.0f)},
        {"RotateTowards does not overshoot", Quaternion::RotateTowards(yaw0, yaw90, 200.0f), yaw90},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRotation(c.actual, c.expected)) << c.name;
        // Checked apart from the rotation itself, so that a result can be fed into further
        // products without its length drifting.
        EXPECT_NEAR(c.actual.Magnitude(), 1.0f, 1e-5f) << c.name;
    }
}

// Angles are equal modulo 360 (0 and 359.9999 count as equal).
testing::AssertionResult SameAngles(Vector3 actual, Vector3 expected, float tolerance) {
    for (int i = 0; i < 3; ++i) {
        // DeltaAngle takes the shorter way round, so 359.9999 against 0 differs by 0.0001 and not
        // by nearly a full turn.
        if (Mathf::Abs(Mathf::DeltaAngle(actual[i], expected[i])) > tolerance) {
            return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                               << testing::PrintToString(expected);
        }
    }
    return testing::AssertionSuccess();
}

TEST(Quaternions, EulerAnglesRoundTrip) {
    struct Case {
        const char* name;
        Quaternion rotation;
        // Left empty for input whose angles have no single form worth pinning; such a row still
        // has to pass the range and round-trip checks.
        std::optional<Vector3> expected;  // canonical angles, when the rotation has them
    };
    // At a pitch of 90 yaw and roll turn about the same line, so just their difference survives:
    // 30 - 20 = 10 is reported as yaw and roll becomes 0. A pitch of 120 lies outside the
    // canonical range and comes back as 60 with yaw and roll turned by 180.
    const Case cases[] = {
        {"zero", Quaternion::Euler(0.0f, 0.0f, 0.0f), Vector3{0.0f, 0.0f, 0.0f}},
        {"all three axes", Quaternion::Euler(30.0f, 45.0f, 60.0f), Vector3{30.0f, 45.0f, 60.0f}},
        {"negative input wraps into [0, 360)", Quaternion::Euler(-30.0f, -45.0f, -60.0f),
         Vector3{330.0f, 315.0f, 300.0f}},
        {"large input wraps", Quaternion::Euler(10.0f, 400.0f, 730.0f), Vector3{10.0f, 40.0f, 10.0f}},
        // Would round to exactly 360 if wrapped carelessly.
        {"tiny negative yaw", Quaternion::Euler(0.0f, -1e-5f, 0.0f), Vector3{0.0f, 0.0f, 0.0f}},
        {"pitch +90 (gimbal lock)", Quaternion::Euler(90.0f, 30.0f, 0.0f), Vector3{90.0f, 30.0f, 0.0f}},
        {"pitch -90 (gimbal lock)", Quaternion::Euler(-90.0f, 30.0f, 0.0f), Vector3{270.0f, 30.0f, 0.0f}},
        {"gimbal lock folds roll into yaw", Quaternion::Euler(90.0f, 30.0f, 20.0f), Vector3{90.0f, 10.0f, 0.0f}},
        // Built by composition, so cos(pitch) is rounding noise rather than exactly 0.
        {"composed straight-down pitch",
         Quaternion::AngleAxis(33.0f, Vector3::Up()) * Quaternion::AngleAxis(45.0f, Vector3::Right()) *
             Quaternion::AngleAxis(45.0f, Vector3::Right()),
         Vector3{90.0f, 33.0f, 0.0f}},
        {"top-down camera", Quaternion::LookRotation(Vector3::Down(), {1.0f, 0.0f, 1.0f}), Vector3{90.0f, 45.0f, 0.0f}},
        {"near gimbal lock", Quaternion::Euler(89.9f, 30.0f, 20.0f), Vector3{89.9f, 30.0f, 20.0f}},
        {"pitch beyond 90 has another representation", Quaternion::Euler(120.0f, 0.0f, 0.0f),
         Vector3{60.0f, 180.0f, 180.0f}},
        {"non-canonical input", Quaternion::Euler(200.0f, -70.0f, 400.0f), std::nullopt},
    };
    for (const Case& c : cases) {
        const Vector3 angles = c.rotation.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f) << c.name;
            // Strictly below 360. Adding 360 to -1e-5 rounds to exactly 360 in a float, so
            // wrapping needs more care than one addition.
            EXPECT_LT(angles[i], 360.0f) << c.name;
        }
        // Holds for each row, also in gimbal lock, where the angles may differ from the input but
        // must still describe the same rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), c.rotation)) << c.name;
        if (c.expected) {
            EXPECT_TRUE(SameAngles(angles, *c.expected, 1e-3f)) << c.name;
        }
    }
}

TEST(Quaternions, EulerAnglesRoundTripOverGrid) {
    // Pitch runs from -85 to 85 and so stays clear of gimbal lock, which makes the angles unique
    // and lets them be compared directly. The steps 17, 23 and 29 give 11 * 16 * 13 = 2288
    // rotations.
    for (float x = -85.0f; x <= 85.0f; x += 17.0f) {
        for (float y = -180.0f; y < 180.0f; y += 23.0f) {
            for (float z = -180.0f; z < 180.0f; z += 29.0f) {
                const Vector3 angles = Quaternion::Euler(x, y, z).EulerAngles();
                // ASSERT stops at the first bad angle; with EXPECT one broken formula could print
                // thousands of failures.
                ASSERT_TRUE(SameAngles(angles, {x, y, z}, 1e-2f)) << x << ", " << y << ", " << z;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Matrix4x4

TEST(Matrices, InverseUndoesMatrix) {
    struct Case {
        const char* name;
        Matrix4x4 matrix;
        float expectedDeterminant;
    };
    // No zero entries, so every cofactor term takes part.
    const Matrix4x4 dense = Matrix4x4::FromColumns({2.0f, 1.0f, 3.0f, 1.0f}, {4.0f, 3.0f, 1.0f, 2.0f},
                                                   {1.0f, 5.0f, 1.0f, 2.0f}, {3.0f, 2.0f, 4.0f, 1.0f});
    // For a TRS matrix the determinant is the product of the scales, since rotation and
    // translation add a factor of 1: 2 * 2 * 2 = 8, and 0.5 * 3 * 1.5 = 2.25. Mirroring one axis
    // makes it negative, and so does the view matrix, which flips z.
    const Case cases[] = {
        {"identity", Matrix4x4::Identity(), 1.0f},
        {"translation only", Matrix4x4::Translate({5.0f, -3.0f, 2.0f}), 1.0f},
        {"TRS uniform scale",
         Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::Euler(10.0f, 20.0f, 30.0f), {2.0f, 2.0f, 2.0f}), 8.0f},
        {"TRS non-uniform scale",
         Matrix4x4::TRS({-4.0f, 0.5f, 9.0f}, Quaternion::Euler(-35.0f, 140.0f, 5.0f), {0.5f, 3.0f, 1.5f}), 2.25f},
        {"TRS mirrored", Matrix4x4::TRS({0.0f, 1.0f, 0.0f}, Quaternion::Euler(0.0f, 45.0f, 0.0f), {-1.0f, 1.0f, 1.0f}),
         -1.0f},
        {"view matrix", Matrix4x4::ViewFromCamera({5.0f, 10.0f, -3.0f}, Quaternion::Euler(30.0f, 45.0f, 0.0f)),
         -1.0f},
        {"dense", dense, -28.0f},
    };
    for (const Case& c : cases) {
        const Matrix4x4 inverse = c.matrix.Inverse();
        EXPECT_TRUE(NearMatrix(c.matrix * inverse, Matrix4x4::Identity(), 1e-5f)) << c.name;
        // Both orders are tested, so a mistake that happens to cancel on one side still shows on
        // the other.
        EXPECT_TRUE(NearMatrix(inverse * c.matrix, Matrix4x4::Identity(), 1e-5f)) << c.name;
        EXPECT_NEAR(c.matrix.Determinant(), c.expectedDeterminant, 1e-4f) << c.name;
    }
    // Projection matrices are not affine and have large entries.
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f);
    // The tolerance is ten times looser than above because products of entries of very different
    // size leave larger rounding errors.
    EXPECT_TRUE(NearMatrix(projection * projection.Inverse(), Matrix4x4::Identity(), 1e-4f));
    // A scale of 0 flattens y and cannot be undone. The inverse is then the zero matrix, which
    // callers can test for, and not one full of infinities.
    EXPECT_EQ(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).Inverse(), Matrix4x4::Zero());
}

TEST(Matrices, TrsTransformsPoints) {
    struct Case {
        const char* name;
        Vector3 pos;
        Quaternion rot;
        Vector3 scale;
        Vector3 point;
        Vector3 expected;
    };
    const Quaternion yaw90 = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // The third row traced: forward (0, 0, 1) is scaled to (0, 0, 2), yaw turns it to (2, 0, 0)
    // and the translation makes it (12, 0, 0). Translating first would scale and turn the offset
    // as well.
    const Case cases[] = {
        {"translation moves the origin", {1.0f, 2.0f, 3.0f}, Quaternion::Identity(), Vector3::One(), Vector3::Zero(),
         {1.0f, 2.0f, 3.0f}},
        {"yaw 90 turns forward to right", Vector3::Zero(), yaw90, Vector3::One(), Vector3::Forward(), Vector3::Right()},
        {"scale, then rotate, then translate", {10.0f, 0.0f, 0.0f}, yaw90, {2.0f, 2.0f, 2.0f}, Vector3::Forward(),
         {12.0f, 0.0f, 0.0f}},
        // Scaling before rotating stretches local x, which yaw 90 turns into -z.
        {"non-uniform scale acts in local space", {0.0f, 1.0f, 0.0f}, yaw90, {3.0f, 1.0f, 1.0f}, Vector3::Right(),
         {0.0f, 1.0f, -3.0f}},
    };
    for (const Case& c : cases) {
        const Matrix4x4 trs = Matrix4x4::TRS(c.pos, c.rot, c.scale);
        EXPECT_TRUE(Near(trs.MultiplyPoint(c.point), c.expected)) << c.name;
        // For a TRS matrix w stays 1, so the short form without the last row must agree with
        // MultiplyPoint. That does not carry over to projections.
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(c.point), c.expected)) << c.name;
        EXPECT_TRUE(Near(trs.MultiplyVector(c.point), c.expected - c.pos)) << c.name << " (vector ignores translation)";
        const Matrix4x4 composed = Matrix4x4::Translate(c.pos) * Matrix4x4::Rotate(c.rot) * Matrix4x4::Scale(c.scale);
        // Fixes the order of the factors: the rightmost one, scale, acts first. The tolerance is
        // tight because both sides do nearly the same arithmetic.
        EXPECT_TRUE(NearMatrix(trs, composed, 1e-6f)) << c.name;
        EXPECT_TRUE(Near(trs.GetPosition(), c.pos)) << c.name;
    }
}

TEST(Matrices, ColumnMajorLayoutForGl) {
    // GLSL reads a mat4 column by column; the translation must sit in
    // m[12..14] and (row, col) must address m[col * 4 + row].
    const Matrix4x4 trs = Matrix4x4::TRS({7.0f, 8.0f, 9.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::One());
    EXPECT_FLOAT_EQ(trs.Data()[12], 7.0f);
    EXPECT_FLOAT_EQ(trs.Data()[13], 8.0f);
    EXPECT_FLOAT_EQ(trs.Data()[14], 9.0f);
    EXPECT_FLOAT_EQ(trs.Data()[15], 1.0f);
    Matrix4x4 numbered;
    for (int i = 0; i < 16; ++i) {
        // Each element holds its own index, so a value read back names the place it came from.
        numbered.m[i] = static_cast<float>(i);
    }
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // For example (2, 1) must read element 1 * 4 + 2 = 6; a row-major layout would give 9.
            EXPECT_EQ(numbered(row, col), static_cast<float>(col * 4 + row)) << row << ", " << col;
        }
    }
    EXPECT_EQ(numbered.GetColumn(1), Vector4(4.0f, 5.0f, 6.0f, 7.0f));
    // Neighbours in a row are four elements apart, so row 1 is 1, 5, 9, 13, while a column is
    // contiguous.
    EXPECT_EQ(numbered.GetRow(1), Vector4(1.0f, 5.0f, 9.0f, 13.0f));
    // Column 2 is where local forward goes: yaw 90 sends it to +x.
    EXPECT_EQ(trs.GetColumn(2), Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(trs.Transpose().GetRow(2), trs.GetColumn(2));
}

TEST(Matrices, ProjectionMapsNearAndFarThroughCameraView) {
    constexpr float kNear = 0.5f;
    constexpr float kFar = 200.0f;
    struct Camera {
        const char* name;
        Vector3 pos;
        Quaternion rot;
    };
    const Camera cameras[] = {
        {"at origin", Vector3::Zero(), Quaternion::Identity()},
        {"turned right", {0.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f)},
        {"elevated, looking down at the town", {5.0f, 10.0f, -3.0f}, Quaternion::Euler(50.0f, 45.0f, 0.0f)},
        {"rolled", {-2.0f, 1.0f, 4.0f}, Quaternion::Euler(10.0f, -120.0f, 25.0f)},
    };
    struct Projection {
        const char* name;
        Matrix4x4 matrix;
    };
    // Both kinds share the near and far distances, so the same depth checks apply to each. The
    // ortho box matches 16:9 as well, being 16 wide and 9 high.
    const Projection projections[] = {
        {"perspective", Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, kNear, kFar)},
        {"ortho", Matrix4x4::Ortho(-8.0f, 8.0f, -4.5f, 4.5f, kNear, kFar)},
    };
    for (const Camera& cam : cameras) {
        const Matrix4x4 view = Matrix4x4::ViewFromCamera(cam.pos, cam.rot);
        const Vector3 forward = cam.rot * Vector3::Forward();
        const Vector3 right = cam.rot * Vector3::Right();
        const Vector3 up = cam.rot * Vector3::Up();
        // Three units ahead of the camera becomes z = -3 in view space: the engine looks along +z
        // but the view matrix turns that to -z, as the GL projection expects.
        EXPECT_TRUE(Near(view.MultiplyPoint(cam.pos + forward * 3.0f), {0.0f, 0.0f, -3.0f})) << cam.name;
        for (const Projection& proj : projections) {
            const Matrix4x4 viewProjection = proj.matrix * view;
            // MultiplyPoint has to divide by w here; for a perspective matrix the undivided result
            // would not be in normalised device coordinates.
            const auto ndc = [&](Vector3 world) { return viewProjection.MultiplyPoint(world); };
            const std::string label = std::string(cam.name) + " / " + proj.name;
            EXPECT_TRUE(Near(ndc(cam.pos + forward * kNear), {0.0f, 0.0f, -1.0f})) << label;
            // Depth runs from -1 at the near plane to 1 at the far plane. The wider tolerance
            // allows for rounding at 200 units, where the operands are larger.
            EXPECT_TRUE(Near(ndc(cam.pos + forward * kFar), {0.0f, 0.0f, 1.0f}, 1e-3f)) << label;
            // No mirroring: camera right and up stay right and up on screen.
            const Vector3 ahead = cam.pos + forward * 10.0f;
            // The point straight ahead projects to the centre, and at distance 10 it lies between
            // the planes. One unit to the right may therefore change x alone, with a positive
            // sign; the other checks do the same for up.
            EXPECT_GT(ndc(ahead + right).x, 0.0f) << label;
            EXPECT_NEAR(ndc(ahead + right).y, 0.0f, 1e-5f) << label;
            EXPECT_GT(ndc(ahead + up).y, 0.0f) << label;
            EXPECT_NEAR(ndc(ahead + up).x, 0.0f, 1e-5f) << label;
        }
    }
}

TEST(Matrices, PerspectiveFieldOfView) {
    // With a 90 degree vertical field of view the top frustum edge rises one
    // unit per unit of distance; aspect 2 makes the right edge rise two.
    const Matrix4x4 projection = Matrix4x4::Perspective(90.0f, 2.0f, 0.1f, 100.0f);
    struct Case {
        Vector3 viewPoint;
        Vector2 expectedNdc;
    };
    // At distance 5 the top edge is at 5 and the right edge at 10. So (0, 5) reaches y = 1, (10,
    // 0) reaches x = 1, and (-5, -2.5) lands halfway on both, at -0.5. Points lie at negative z
    // because they are already in view space.
    const Case cases[] = {
        {{0.0f, 5.0f, -5.0f}, {0.0f, 1.0f}},
        {{10.0f, 0.0f, -5.0f}, {1.0f, 0.0f}},
        {{-5.0f, -2.5f, -5.0f}, {-0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        const Vector3 ndc = projection.MultiplyPoint(c.viewPoint);
        EXPECT_NEAR(ndc.x, c.expectedNdc.x, 1e-5f) << testing::PrintToString(c.viewPoint);
        EXPECT_NEAR(ndc.y, c.expectedNdc.y, 1e-5f) << testing::PrintToString(c.viewPoint);
    }
}

}  // namespace
