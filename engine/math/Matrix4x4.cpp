#include "engine/math/Matrix4x4.h"

namespace engine {

namespace {

// 2x2 minors of the top two rows (s) and bottom two rows (c), indexed by the
// column pair: 0 = (0,1), 1 = (0,2), 2 = (0,3), 3 = (1,2), 4 = (1,3), 5 = (2,3).
// The determinant and every cofactor are sums of products of these.
struct Minors {
    float s[6];
    float c[6];
};

Minors ComputeMinors(const Matrix4x4& a) {
    constexpr int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    Minors minors{};
    for (int i = 0; i < 6; ++i) {
        const int j = pairs[i][0];
        const int k = pairs[i][1];
        minors.s[i] = a(0, j) * a(1, k) - a(0, k) * a(1, j);
        minors.c[i] = a(2, j) * a(3, k) - a(2, k) * a(3, j);
    }
    return minors;
}

float DeterminantFromMinors(const Minors& n) {
    // Laplace expansion along the top two rows: each top minor pairs with the
    // complementary bottom minor.
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
           n.s[5] * n.c[0];
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    Matrix4x4 result = Rotate(rot);
    for (int row = 0; row < 3; ++row) {
        result(row, 0) *= scale.x;
        result(row, 1) *= scale.y;
        result(row, 2) *= scale.z;
    }
    result.m[12] = pos.x;
    result.m[13] = pos.y;
    result.m[14] = pos.z;
    return result;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // Columns are q applied to the x, y and z axes.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result;
    result(0, 0) = 1.0f - 2.0f * (yy + zz);
    result(1, 0) = 2.0f * (xy + wz);
    result(2, 0) = 2.0f * (xz - wy);
    result(0, 1) = 2.0f * (xy - wz);
    result(1, 1) = 1.0f - 2.0f * (xx + zz);
    result(2, 1) = 2.0f * (yz + wx);
    result(0, 2) = 2.0f * (xz + wy);
    result(1, 2) = 2.0f * (yz - wx);
    result(2, 2) = 1.0f - 2.0f * (xx + yy);
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    const float f = 1.0f / Mathf::Tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 result = Zero();
    result(0, 0) = f / aspect;
    result(1, 1) = f;
    result(2, 2) = (zFar + zNear) / (zNear - zFar);
    result(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    result(3, 2) = -1.0f;  // clip w = -view z = distance in front of the camera
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 result;
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = -2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

Matrix4x4 Matrix4x4::ViewFromCamera(Vector3 pos, Quaternion rot) {
    // Inverse of a rigid transform: rotate by the conjugate, translate by
    // -(conj * pos). Then negate row 2 so camera forward becomes -z.
    const Quaternion inv = Quaternion{-rot.x, -rot.y, -rot.z, rot.w}.Normalized();
    Matrix4x4 result = Rotate(inv);
    const Vector3 t = -(inv * pos);
    result.m[12] = t.x;
    result.m[13] = t.y;
    result.m[14] = t.z;
    for (int col = 0; col < 4; ++col) {
        result(2, col) = -result(2, col);
    }
    return result;
}

float Matrix4x4::Determinant() const { return DeterminantFromMinors(ComputeMinors(*this)); }

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors n = ComputeMinors(*this);
    const float det = DeterminantFromMinors(n);
    if (det == 0.0f) {
        return Zero();
    }
    const float invDet = 1.0f / det;
    const Matrix4x4& a = *this;
    const float* s = n.s;
    const float* c = n.c;
    Matrix4x4 r;
    // Adjugate (transposed cofactors), each cofactor expanded with the minors.
    r(0, 0) = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * invDet;
    r(0, 1) = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * invDet;
    r(0, 2) = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * invDet;
    r(0, 3) = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * invDet;

    r(1, 0) = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * invDet;
    r(1, 1) = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * invDet;
    r(1, 2) = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * invDet;
    r(1, 3) = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * invDet;

    r(2, 0) = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * invDet;
    r(2, 1) = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * invDet;
    r(2, 2) = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * invDet;
    r(2, 3) = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * invDet;

    r(3, 0) = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * invDet;
    r(3, 1) = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * invDet;
    r(3, 2) = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * invDet;
    r(3, 3) = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * invDet;
    return r;
}

}  // namespace engine
