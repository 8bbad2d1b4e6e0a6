/*
 * Does four-component float arithmetic in which w counts like x, y and z: length, dot product,
 * equality and interpolation all include it. Magnitude, Normalized and the comparisons rest on
 * SqrMagnitude, and the compound operators rest on the binary ones. Callers who want only the
 * spatial part take XYZ() first.
 */
#pragma once

#include <cassert>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// 4D vector; mostly homogeneous coordinates (w = 1 for points, 0 for directions)
// and matrix columns.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    // w defaults to 0 (a direction); pass 1 for a point.
    constexpr explicit Vector4(Vector3 v, float inW = 0.0f) : x(v.x), y(v.y), z(v.z), w(inW) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    constexpr float& operator[](int index) {
        // With NDEBUG defined nothing stops a bad index, and one outside 0 to 2 refers to w.
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }

    // Drops w without dividing by it.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }

    // Length <= 1e-5 yields the zero vector.
    Vector4 Normalized() const {
        // w is scaled along with the rest, so this is not a perspective divide: (0, 3, 0, 4) has
        // length 5 and becomes (0, 0.6, 0, 0.8).
        const float mag = Magnitude();
        return mag > Mathf::NormalizeEpsilon ? Vector4(x / mag, y / mag, z / mag, w / mag) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    // Subtracting two points gives w = 1 - 1 = 0, a direction; adding a direction to a point keeps
    // w = 1.
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
    constexpr Vector4& operator+=(Vector4 v) { return *this = *this + v; }
    constexpr Vector4& operator-=(Vector4 v) { return *this = *this - v; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }

    // Vector equality is squared length of the difference below 1e-10.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        // The tolerance is absolute: near 1000 adjacent floats are about 6e-5 apart, so there only
        // identical components match. A NaN component makes a vector unequal even to itself.
        return (a - b).SqrMagnitude() < Mathf::VectorEqualSqrEpsilon;
    }
    friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
    // t is clamped to [0, 1].
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside [0, 1] extrapolates: from 0 to 10, t = 1.5 gives 15. Between two points w stays 1,
    // since 1 + (1 - 1) * t = 1.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
};

}  // namespace engine
