#pragma once
// A shared mesh shape seen through a scale: lets colliders on scaled objects (a shrinking
// lake) share the unscaled shape of their mesh, with the scale changed in place. Works with
// any concave shape. Owned by one collider; internal to physics.
#include <BulletCollision/CollisionShapes/btConcaveShape.h>

namespace engine {

ATTRIBUTE_ALIGNED16(class) ScaledMeshShape final : public btConcaveShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    ScaledMeshShape();
    // `child` must outlive its use here. Scale components are kept away from zero.
    void Set(const btConcaveShape* child, const btVector3& scale);
    const btConcaveShape* child() const {
        return child_;
    }

    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void processAllTriangles(btTriangleCallback * callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void calculateLocalInertia(btScalar mass, btVector3 & inertia) const override;
    void setLocalScaling(const btVector3& scaling) override {
        Set(child_, scaling);
    }
    const btVector3& getLocalScaling() const override {
        return scale_;
    }
    const char* getName() const override {
        return "ScaledMesh";
    }

private:
    const btConcaveShape* child_ = nullptr;
    btVector3 scale_{1, 1, 1};
};

}  // namespace engine
