#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Quaternion of the rotation whose matrix has the given orthonormal columns
// (where local +x, +y and +z end up). Picks the largest of w, x, y, z to divide
// by so the result stays accurate for every rotation.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;  // s == 4w
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;  // s == 4x
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;  // s == 4y
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;  // s == 4z
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Wraps degrees into [0, 360) after rounding to float (a tiny negative angle
// would otherwise round up to exactly 360).
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    } else if (wrapped == 0.0) {
        wrapped = 0.0;  // turns -0 into +0
    }
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx)};
    const Quaternion qy{0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy)};
    const Quaternion qz{0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz)};
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Done in double: near +-90 pitch the yaw and roll come from matrix entries
    // of size cos(pitch), and float rounding there would make them jump.
    double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm < 1e-12) {
        return Vector3::Zero();
    }
    qx /= norm;
    qy /= norm;
    qz /= norm;
    qw /= norm;

    // Rotation matrix entries R[row][col] that the extraction needs. For
    // R = Ry(yaw) * Rx(pitch) * Rz(roll):
    //   R12 = -sin(pitch)
    //   R02 = sin(yaw) cos(pitch),  R22 = cos(yaw) cos(pitch)
    //   R10 = cos(pitch) sin(roll), R11 = cos(pitch) cos(roll)
    const double r02 = 2.0 * (qx * qz + qy * qw);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double r12 = 2.0 * (qy * qz - qx * qw);
    const double r10 = 2.0 * (qx * qy + qz * qw);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);

    const double sinPitch = -r12;
    const double cosPitch = std::sqrt(r10 * r10 + r11 * r11);
    double pitch = std::atan2(sinPitch, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    // cos(pitch) below 1e-5 (pitch within ~0.0006 degrees of +-90) is treated as
    // gimbal lock. The margin sits well above the ~3e-7 rounding noise of a
    // float quaternion built for exactly +-90, so Euler(90, y, 0) reads back as
    // (90, y, 0); folding roll into yaw there costs < 0.002 degrees.
    if (cosPitch > 1e-5) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Yaw and roll now turn about the same axis, so put all of it in yaw.
        // With roll = 0, R00 = cos(yaw) and R20 = -sin(yaw).
        pitch = std::copysign(3.14159265358979323846 * 0.5, sinPitch);
        const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double r20 = 2.0 * (qx * qz - qy * qw);
        yaw = std::atan2(-r20, r00);
    }
    const double rad2Deg = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(pitch * rad2Deg), WrapDegrees(yaw * rad2Deg), WrapDegrees(roll * rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) {
        return Identity();
    }
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, Mathf::Cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = Normalized();
    if (q.w < 0.0f) {
        q = {-q.x, -q.y, -q.z, -q.w};  // same rotation, angle <= 180
    }
    const Vector3 v{q.x, q.y, q.z};
    const float sinHalf = v.Magnitude();
    angleDeg = 2.0f * Mathf::Atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = sinHalf > 1e-7f ? v / sinHalf : Vector3::Right();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) {
        return Identity();
    }
    const Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3::Zero()) {
        return FromToRotation(Vector3::Forward(), f);
    }
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) {
        return Identity();
    }
    // Axis from the cross product and angle from atan2(|a x b|, a . b): both
    // stay accurate for nearly opposite directions, where the cheaper
    // normalise((a x b, 1 + a . b)) loses the small angle to rounding in 1 + a . b.
    const Vector3 c = Vector3::Cross(a, b);
    const float sinAngle = c.Magnitude();
    const float d = Vector3::Dot(a, b);
    if (sinAngle < 1e-7f) {
        if (d > 0.0f) {
            return Identity();
        }
        // Opposite: any axis perpendicular to a does a 180 degree turn.
        const Vector3 axis = Vector3::AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 axis = c / sinAngle;
    const float half = 0.5f * Mathf::Atan2(sinAngle, d);
    const float s = Mathf::Sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, Mathf::Cos(half)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Relative rotation conj(a) * b; atan2 of its vector and scalar parts is
    // independent of scale and accurate for tiny angles (unlike acos(dot)).
    const Quaternion r = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
    const float sinHalf = Vector3{r.x, r.y, r.z}.Magnitude();
    return 2.0f * Mathf::Atan2(sinHalf, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};  // take the shorter arc
        d = -d;
    }
    if (d > 0.9995f) {
        // sin(theta) ~ 0: the weights below lose precision, and lerp is exact enough.
        return LerpUnclamped(a, b, t);
    }
    const float theta = Mathf::Acos(Mathf::Min(d, 1.0f));
    const float sinTheta = Mathf::Sin(theta);
    const float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    const float wb = Mathf::Sin(t * theta) / sinTheta;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqrNorm = Dot(q, q);
    if (sqrNorm == 0.0f) {
        return Identity();
    }
    return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
}

Quaternion Quaternion::Normalized() const {
    const float mag = Magnitude();
    if (mag <= Mathf::NormalizeEpsilon) {
        return Identity();
    }
    return {x / mag, y / mag, z / mag, w / mag};
}

}  // namespace engine
