#include "engine/math/Vector3.h"

#include <cstdio>

namespace engine {

Vector3 Vector3::AnyPerpendicular(Vector3 v) {
    // Cross with the world axis least aligned with v, so the result is never
    // degenerate.
    const float ax = Mathf::Abs(v.x);
    const float ay = Mathf::Abs(v.y);
    const float az = Mathf::Abs(v.z);
    Vector3 other = Right();
    if (ay <= ax && ay <= az) {
        other = Up();
    } else if (az <= ax && az <= ay) {
        other = Forward();
    }
    return Cross(v, other).Normalized();
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float magA = a.Magnitude();
    const float magB = b.Magnitude();
    if (magA <= Mathf::NormalizeEpsilon || magB <= Mathf::NormalizeEpsilon) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 dirA = a / magA;
    const Vector3 dirB = b / magB;
    const float cosTheta = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    const float theta = Angle(dirA, dirB) * Mathf::Deg2Rad;
    const float length = Mathf::LerpUnclamped(magA, magB, t);
    if (theta < 1e-4f) {
        return LerpUnclamped(dirA, dirB, t).Normalized() * length;
    }
    // Unit vector in the plane of a and b, perpendicular to a and on b's side.
    Vector3 ortho = (dirB - dirA * cosTheta).Normalized();
    if (ortho == Zero()) {
        ortho = AnyPerpendicular(dirA);
    }
    const float angle = theta * t;
    return (dirA * Mathf::Cos(angle) + ortho * Mathf::Sin(angle)) * length;
}

std::string Vector3::ToString() const {
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "(%.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z));
    return buffer;
}

}  // namespace engine
