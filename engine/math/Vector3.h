#pragma once

#include <cassert>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// 3D vector of 32-bit floats. World axes: +x right, +y up, +z forward
// (left-handed). Cross uses the usual determinant formula, so
// Cross(Right, Up) == Forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    // Explicit so a 2D value never silently becomes a 3D one.
    constexpr explicit Vector3(Vector2 v, float inZ = 0.0f) : x(v.x), y(v.y), z(inZ) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }

    // Length <= 1e-5 yields the zero vector rather than an unstable direction.
    Vector3 Normalized() const {
        const float mag = Magnitude();
        return mag > Mathf::NormalizeEpsilon ? Vector3(x / mag, y / mag, z / mag) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    // Drops z; for ground-plane work on (x, z) use XZ().
    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector2 XZ() const { return {x, z}; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }

    // Vector equality is squared length of the difference below 1e-10.
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        return (a - b).SqrMagnitude() < Mathf::VectorEqualSqrEpsilon;
    }
    friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

    // Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Component-wise absolute value.
    static Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

    // t is clamped to [0, 1].
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

    // Moves at most maxDistanceDelta units toward target without overshooting.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 delta = target - current;
        const float sqrDist = delta.SqrMagnitude();
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + delta / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
    }

    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sqrMag = v.SqrMagnitude();
        if (sqrMag > maxLength * maxLength) {
            return v * (maxLength / Mathf::Sqrt(sqrMag));
        }
        return v;
    }

    // Component of v along onNormal (which need not be unit length); zero if
    // onNormal is zero.
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < Mathf::Epsilon) {
            return Zero();
        }
        return onNormal * (Dot(v, onNormal) / sqrMag);
    }
    // v with its component along planeNormal removed.
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

    // Mirror of inDirection about the plane with the given (unit) normal.
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 normal) {
        return inDirection - normal * (2.0f * Dot(normal, inDirection));
    }

    // Unsigned angle in degrees, [0, 180]; 0 when either vector is ~zero.
    // atan2(|cross|, dot) equals acos of the clamped normalised dot but stays
    // accurate for nearly (anti)parallel vectors, where acos loses precision.
    static float Angle(Vector3 from, Vector3 to) {
        if (from.Magnitude() * to.Magnitude() < Mathf::AngleLengthEpsilon) {
            return 0.0f;
        }
        return Mathf::Atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
    }

    // Degrees in [-180, 180], positive when rotating from toward to is a
    // positive rotation about axis (the same sense as Quaternion::AngleAxis,
    // so SignedAngle(Forward, Right, Up) == +90).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    // Rotates direction from a toward b and interpolates length linearly;
    // t clamped to [0, 1]. Falls back to Lerp when either vector is ~zero.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);

    // Any unit vector perpendicular to v (v need not be unit length).
    static Vector3 AnyPerpendicular(Vector3 v);

    // "(x, y, z)" with 2 decimals, for logs.
    std::string ToString() const;
};

}  // namespace engine
