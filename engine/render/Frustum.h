#pragma once
// Frustum: the six planes of a view-projection matrix (GL clip space), for sphere culling.
#include <cmath>

#include "engine/math/Matrix4x4.h"

namespace engine {

struct Frustum {
    Vector4 planes[6];  // (normal, d): inside when dot(normal, p) + d >= 0

    static Frustum FromViewProjection(const Matrix4x4& vp) {
        Frustum f;
        const Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
        f.planes[0] = r3 + r0;
        f.planes[1] = r3 - r0;
        f.planes[2] = r3 + r1;
        f.planes[3] = r3 - r1;
        f.planes[4] = r3 + r2;
        f.planes[5] = r3 - r2;
        for (Vector4& p : f.planes) {
            float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (len > 0) p = p / len;
        }
        return f;
    }

    bool IntersectsSphere(const Vector3& c, float radius) const {
        for (const Vector4& p : planes)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
        return true;
    }
};

}  // namespace engine
