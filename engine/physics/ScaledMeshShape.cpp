/*
 * Presents a triangle mesh at a given scale without copying its triangles. Queries are mapped into
 * the child's space by the inverse scale, and the triangles found are scaled on their way to the
 * caller. Set must come first, and the child, held by plain pointer, must outlive its use here.
 */
#include "engine/physics/ScaledMeshShape.h"

#include <cmath>

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btAabbUtil2.h>

namespace engine {
namespace {

// Hands the child's triangles on, scaled.
class ScalingCallback final : public btTriangleCallback {
public:
    ScalingCallback(btTriangleCallback* target, const btVector3& scale)
        : target_(target), scale_(scale) {}
    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        btVector3 scaled[3] = {triangle[0] * scale_, triangle[1] * scale_, triangle[2] * scale_};
        target_->processTriangle(scaled, partId, triangleIndex);
    }

private:
    btTriangleCallback* target_;
    btVector3 scale_;
};

// The box that holds `lo`..`hi` after multiplying by `s` (which may be negative).
void ScaleBox(const btVector3& lo, const btVector3& hi, const btVector3& s, btVector3& outLo,
              btVector3& outHi) {
    // A negative scale swaps the ends: 1..3 times -2 gives -2..-6, which the min and max reorder
    // to -6..-2.
    btVector3 a = lo * s, b = hi * s;
    outLo = a;
    outLo.setMin(b);
    outHi = a;
    outHi.setMax(b);
}

}  // namespace

ScaledMeshShape::ScaledMeshShape() {
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
}

void ScaledMeshShape::Set(const btConcaveShape* child, const btVector3& scale) {
    child_ = child;
    for (int i = 0; i < 3; ++i) {
        btScalar v = scale[i];
        // Keeps the inverse in processAllTriangles finite; the sign survives, and exact zero
        // becomes +1e-6.
        if (std::fabs(v) < btScalar(1e-6)) v = v < 0 ? btScalar(-1e-6) : btScalar(1e-6);
        scale_[i] = v;
    }
}

void ScaledMeshShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    btVector3 lo, hi;
    child_->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 slo, shi;
    ScaleBox(lo, hi, scale_, slo, shi);
    // This shape's own margin is added after scaling, so the scale does not stretch it.
    btTransformAabb(slo, shi, getMargin(), t, aabbMin, aabbMax);
}

void ScaledMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                          const btVector3& aabbMax) const {
    btVector3 inverse(1 / scale_.x(), 1 / scale_.y(), 1 / scale_.z());
    btVector3 lo, hi;
    // With scale 2, a query box 2..4 becomes 1..2 in the child.
    ScaleBox(aabbMin, aabbMax, inverse, lo, hi);
    ScalingCallback scaling(callback, scale_);
    child_->processAllTriangles(&scaling, lo, hi);
}

void ScaledMeshShape::calculateLocalInertia(btScalar, btVector3& inertia) const {
    // Zero inertia makes Bullet give a body no rotational response.
    inertia.setValue(0, 0, 0);
}

}  // namespace engine
