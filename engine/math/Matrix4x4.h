#pragma once

#include <cassert>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 float matrix stored column-major, m[col * 4 + row], so Data() can be
// passed straight to glUniformMatrix4fv with transpose = GL_FALSE. Matrices act
// on column vectors: (A * B) * v == A * (B * v), so A * B applies B first.
struct Matrix4x4 {
    // Defaults to identity (not zero) so a forgotten initialisation is harmless.
    float m[16] = {1.0f, 0.0f, 0.0f, 0.0f,  //
                   0.0f, 1.0f, 0.0f, 0.0f,  //
                   0.0f, 0.0f, 1.0f, 0.0f,  //
                   0.0f, 0.0f, 0.0f, 1.0f};

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() {
        Matrix4x4 result;
        for (float& value : result.m) {
            value = 0.0f;
        }
        return result;
    }
    // Columns are the images of the x, y, z axes and the translation.
    static constexpr Matrix4x4 FromColumns(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
        Matrix4x4 result;
        result.SetColumn(0, c0);
        result.SetColumn(1, c1);
        result.SetColumn(2, c2);
        result.SetColumn(3, c3);
        return result;
    }

    constexpr float operator()(int row, int col) const {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    constexpr float& operator()(int row, int col) {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    constexpr const float* Data() const { return m; }

    constexpr Vector4 GetColumn(int col) const {
        return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
    }
    constexpr void SetColumn(int col, Vector4 v) {
        (*this)(0, col) = v.x;
        (*this)(1, col) = v.y;
        (*this)(2, col) = v.z;
        (*this)(3, col) = v.w;
    }
    constexpr Vector4 GetRow(int row) const {
        return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
    }
    constexpr void SetRow(int row, Vector4 v) {
        (*this)(row, 0) = v.x;
        (*this)(row, 1) = v.y;
        (*this)(row, 2) = v.z;
        (*this)(row, 3) = v.w;
    }
    // Translation part (column 3).
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Scale first, then rotate, then translate: TRS * p == pos + rot * (scale * p).
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    static constexpr Matrix4x4 Translate(Vector3 v) {
        Matrix4x4 result;
        result.m[12] = v.x;
        result.m[13] = v.y;
        result.m[14] = v.z;
        return result;
    }
    // q is assumed unit length (as produced by Quaternion's own functions).
    static Matrix4x4 Rotate(Quaternion q);
    static constexpr Matrix4x4 Scale(Vector3 v) {
        Matrix4x4 result;
        result.m[0] = v.x;
        result.m[5] = v.y;
        result.m[10] = v.z;
        return result;
    }

    // OpenGL clip space for an OpenGL-style view space (right-handed, camera
    // looking down -z): view z = -zNear maps to NDC z = -1, z = -zFar to +1.
    // fovYDeg is the full vertical field of view in degrees; aspect = width / height.
    // (zNear/zFar rather than near/far because <windows.h> defines those as macros.)
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    // Same view-space convention as Perspective; zNear/zFar are distances along -z.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // View matrix for a camera at pos whose forward is rot * (0, 0, 1), up
    // rot * (0, 1, 0), right rot * (1, 0, 0): inverse(TRS(pos, rot, 1)) followed
    // by a z flip, so camera forward lands on view -z and right stays +x as
    // Perspective/Ortho expect. Note the flip makes the view space right-handed.
    static Matrix4x4 ViewFromCamera(Vector3 pos, Quaternion rot);

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 result = Zero();
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    sum += a(row, k) * b(k, col);
                }
                result(row, col) = sum;
            }
        }
        return result;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
        return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
                a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
                a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
                a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
    }
    constexpr Matrix4x4& operator*=(const Matrix4x4& other) { return *this = *this * other; }

    // Exact element comparison; use Approximately() to allow rounding.
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) = default;
    // Every element within tolerance (absolute).
    static constexpr bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f) {
        for (int i = 0; i < 16; ++i) {
            if (Mathf::Abs(a.m[i] - b.m[i]) > tolerance) {
                return false;
            }
        }
        return true;
    }

    // Full projective transform of a point (w = 1), divided by the resulting w.
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        const Vector4 r = *this * Vector4(p, 1.0f);
        return Vector3{r.x, r.y, r.z} / r.w;
    }
    // Affine transform of a point: ignores the bottom row (cheaper, for TRS matrices).
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction transform: upper 3x3 only, no translation. For normals under
    // non-uniform scale use Inverse().Transpose() instead.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
                m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 result;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                result(col, row) = (*this)(row, col);
            }
        }
        return result;
    }
    float Determinant() const;
    // General 4x4 inverse; a singular matrix (determinant 0) gives Zero().
    Matrix4x4 Inverse() const;
};

}  // namespace engine
