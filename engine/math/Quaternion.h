#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation: (x, y, z) = axis * sin(angle / 2), w = cos(angle / 2).
// Angles are degrees. With our left-handed y-up axes a positive angle about
// +y turns +z (forward) toward +x (right); about +x it turns forward toward -y
// (nose down); about +z it turns +x toward +y.
// a * b applies b first, then a.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Defaults to the identity rotation, not the all-zero quaternion.
    constexpr Quaternion() = default;
    constexpr Quaternion(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees. Applied as roll about z, then pitch about x, then yaw about y:
    // Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 eulerDeg) { return Euler(eulerDeg.x, eulerDeg.y, eulerDeg.z); }

    // Inverse of Euler: degrees, each component in [0, 360). Pitch (x) comes back
    // in [0, 90] or [270, 360); at +-90 pitch (gimbal lock) roll is reported as 0
    // and folded into yaw.
    Vector3 EulerAngles() const;

    // Rotation of angleDeg degrees about axis (normalised here; ~zero axis gives identity).
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // Angle in degrees [0, 180] and unit axis. Identity gives 0 and Right.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // Rotation whose local +z points along forward and local +y lies in the
    // plane of forward and up (as close to up as possible). forward ~zero gives
    // identity; forward parallel to up falls back to FromToRotation(Forward, forward).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    // Shortest-arc rotation taking direction from onto direction to (lengths
    // ignored). Either ~zero gives identity; opposite directions give a 180
    // degree turn about some perpendicular axis.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Angle in degrees [0, 180] of the rotation taking a to b.
    static float Angle(Quaternion a, Quaternion b);

    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Component lerp along the shorter arc, then normalised; t clamped. Cheaper
    // than Slerp with non-constant angular speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);

    // Turns from toward to by at most maxDegreesDelta degrees, never overshooting.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Conjugate divided by squared norm, so it is correct for non-unit input too.
    static Quaternion Inverse(Quaternion q);
    Quaternion Inverse() const { return Inverse(*this); }

    float Magnitude() const { return Mathf::Sqrt(Dot(*this, *this)); }
    // Unit length; a ~zero quaternion gives identity.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }

    // Hamilton product: (a * b) * v == a * (b * v).
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    constexpr Quaternion& operator*=(Quaternion q) { return *this = *this * q; }

    // Rotates v (q assumed unit length).
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        // v' = v + w*t + u x t with u = (x, y, z) and t = 2 (u x v).
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }

    // Same rotation: |dot| > 1 - 1e-6, so q and -q compare equal. This tolerance
    // is about 0.16 degrees.
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return Mathf::Abs(Dot(a, b)) > 1.0f - 1e-6f;
    }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

}  // namespace engine
