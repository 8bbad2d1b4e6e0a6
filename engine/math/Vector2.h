#pragma once

#include <cassert>

#include "engine/math/Mathf.h"

namespace engine {

// 2D vector of 32-bit floats. In screen/UI use x is right and y is up.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float inX, float inY) : x(inX), y(inY) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }

    // Length <= 1e-5 yields the zero vector rather than an unstable direction.
    Vector2 Normalized() const {
        const float mag = Magnitude();
        return mag > Mathf::NormalizeEpsilon ? Vector2(x / mag, y / mag) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }

    // Vector equality is squared length of the difference below 1e-10.
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        return (a - b).SqrMagnitude() < Mathf::VectorEqualSqrEpsilon;
    }
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    // Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // z component of the 3D cross product; positive when b is counter-clockwise of a.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

    // t is clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

    // Moves at most maxDistanceDelta units toward target without overshooting.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 delta = target - current;
        const float sqrDist = delta.SqrMagnitude();
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + delta / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
    }

    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sqrMag = v.SqrMagnitude();
        if (sqrMag > maxLength * maxLength) {
            return v * (maxLength / Mathf::Sqrt(sqrMag));
        }
        return v;
    }

    // Unsigned angle in degrees, [0, 180]; 0 when either vector is ~zero.
    // atan2(|cross|, dot) stays accurate for nearly (anti)parallel vectors,
    // where acos of a normalised dot loses most of its precision in float.
    static float Angle(Vector2 from, Vector2 to) {
        if (from.Magnitude() * to.Magnitude() < Mathf::AngleLengthEpsilon) {
            return 0.0f;
        }
        return Mathf::Atan2(Mathf::Abs(Cross(from, to)), Dot(from, to)) * Mathf::Rad2Deg;
    }

    // Degrees in [-180, 180]; positive when to is counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        return Angle(from, to) * Mathf::Sign(Cross(from, to));
    }

    // Mirror of inDirection about the line with the given (unit) normal.
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 normal) {
        return inDirection - normal * (2.0f * Dot(normal, inDirection));
    }

    // Counter-clockwise perpendicular, same length.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
};

}  // namespace engine
