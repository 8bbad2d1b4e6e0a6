#pragma once

#include <cmath>
#include <limits>

// Scalar helpers shared by the vector, quaternion and matrix types.
// All angles passed to the degree-based helpers are in degrees; Sin/Cos/Atan2
// work in radians like <cmath>.
namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Smallest positive (denormal) float, 1.401298e-45f.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Vectors (and quaternions) no longer than this normalise to zero instead of
// blowing up into noise.
inline constexpr float NormalizeEpsilon = 1e-5f;
// Vector equality is squared length of the difference below this, i.e. the
// vectors are within 1e-5 units of each other.
inline constexpr float VectorEqualSqrEpsilon = 1e-10f;
// Angle helpers report 0 when the product of the two lengths is below this.
inline constexpr float AngleLengthEpsilon = 1e-15f;

constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
constexpr int Abs(int i) { return i < 0 ? -i : i; }
constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr int Min(int a, int b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr int Max(int a, int b) { return a > b ? a : b; }

// Zero counts as positive so Sign never returns 0 (callers use it as a multiplier).
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// t is clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Clamped to [0, 1]; returns 0 when a == b so callers never divide by zero.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Relative tolerance of 1e-6 for large values, absolute floor of 8 denormal ulps
// near zero. The a == b shortcut keeps Approximately(0, 0) true even on targets
// that flush denormals to zero, where the absolute floor itself becomes 0.
constexpr bool Approximately(float a, float b) {
    if (a == b) {
        return true;
    }
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

inline float Sqrt(float f) { return std::sqrt(f); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Exp(float power) { return std::exp(power); }
inline float Log(float f) { return std::log(f); }
inline float Log(float f, float base) { return std::log(f) / std::log(base); }
inline float Log10(float f) { return std::log10(f); }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }
// Ties go to the even neighbour (2.5 -> 2, 3.5 -> 4) so rounding many .5 values
// does not bias a sum upward.
inline float Round(float f) { return std::nearbyint(f); }
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
inline int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }

// Wraps t into [0, length]; works for negative t (Repeat(-1, 360) == 359).
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Bounces t back and forth between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// Steps current toward target by at most maxDelta without overshooting.
// A negative maxDelta moves away from target.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

// Degree version of MoveTowards that goes the short way round the circle.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

// Degree version of Lerp that goes the short way round the circle (t clamped).
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Hermite ease in/out between from and to; t is clamped to [0, 1].
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

}  // namespace engine::Mathf
