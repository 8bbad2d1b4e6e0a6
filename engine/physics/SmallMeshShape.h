#pragma once
// A concave collision shape for a handful of triangles (a ground cell has 1 to 6), stored
// inline so that refilling it never allocates. Bullet's BVH mesh shape rebuilds a tree and
// allocates on every change, which is the wrong trade for shapes that change every frame.
// Internal to physics.
#include <array>
#include <cstddef>
#include <cstdint>

#include <BulletCollision/CollisionShapes/btConcaveShape.h>

#include "engine/math/Vector3.h"

namespace engine {

ATTRIBUTE_ALIGNED16(class) SmallMeshShape final : public btConcaveShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    static constexpr size_t kMaxTriangles = 16;

    SmallMeshShape();

    // Copies the triangles (3 indices each, into `vertices`). Triangles with an index out of
    // range or without area are skipped. Returns false, leaving the shape empty, when more
    // than kMaxTriangles remain.
    bool Assign(const Vector3* vertices, size_t vertexCount, const uint32_t* indices,
                size_t indexCount);
    size_t TriangleCount() const {
        return count_;
    }

    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void processAllTriangles(btTriangleCallback * callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    // Fixed geometry only: no mass distribution.
    void calculateLocalInertia(btScalar mass, btVector3 & inertia) const override;
    // Not used for scaling (see ScaledMeshShape); only records the value.
    void setLocalScaling(const btVector3& scaling) override {
        scaling_ = scaling;
    }
    const btVector3& getLocalScaling() const override {
        return scaling_;
    }
    const char* getName() const override {
        return "SmallMesh";
    }

private:
    std::array<btVector3, kMaxTriangles * 3> corners_;
    size_t count_ = 0;
    btVector3 localMin_{0, 0, 0};
    btVector3 localMax_{0, 0, 0};
    btVector3 scaling_{1, 1, 1};
};

}  // namespace engine
