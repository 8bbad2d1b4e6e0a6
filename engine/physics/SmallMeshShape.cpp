#include "engine/physics/SmallMeshShape.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btAabbUtil2.h>

namespace engine {

SmallMeshShape::SmallMeshShape() {
    // A concave type that no Bullet code special-cases, so collision and ray queries take
    // the generic processAllTriangles path (the "custom" concave type is claimed by SDFs).
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
}

bool SmallMeshShape::Assign(const Vector3* vertices, size_t vertexCount, const uint32_t* indices,
                            size_t indexCount) {
    count_ = 0;
    localMin_.setValue(0, 0, 0);
    localMax_.setValue(0, 0, 0);
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        btVector3 p[3];
        const uint32_t corner[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            const Vector3& v = vertices[corner[k]];
            p[k].setValue(v.x, v.y, v.z);
        }
        if ((p[1] - p[0]).cross(p[2] - p[0]).length2() <= btScalar(1e-12)) continue;
        if (count_ == kMaxTriangles) {
            count_ = 0;
            return false;
        }
        for (int k = 0; k < 3; ++k) {
            corners_[count_ * 3 + static_cast<size_t>(k)] = p[k];
            if (count_ == 0 && k == 0) {
                localMin_ = localMax_ = p[0];
            } else {
                localMin_.setMin(p[k]);
                localMax_.setMax(p[k]);
            }
        }
        ++count_;
    }
    return true;
}

void SmallMeshShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    btTransformAabb(localMin_, localMax_, getMargin(), t, aabbMin, aabbMax);
}

void SmallMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                         const btVector3& aabbMax) const {
    // Every triangle lies in the local box: a query box apart from it meets none of them.
    if (!TestAabbAgainstAabb2(localMin_, localMax_, aabbMin, aabbMax)) return;
    for (size_t i = 0; i < count_; ++i) {
        // The callback takes a mutable array; hand it a copy.
        btVector3 triangle[3] = {corners_[i * 3], corners_[i * 3 + 1], corners_[i * 3 + 2]};
        if (TestTriangleAgainstAabb2(triangle, aabbMin, aabbMax))
            callback->processTriangle(triangle, 0, static_cast<int>(i));
    }
}

void SmallMeshShape::calculateLocalInertia(btScalar, btVector3& inertia) const {
    inertia.setValue(0, 0, 0);
}

}  // namespace engine
