/*
 * Turns a collider's description and scale into a Bullet primitive with the scale already baked
 * into its dimensions. BuildPrimitiveShape decides whether the existing shape can be resized,
 * works out clamped dimensions for the kind, then edits the shape or replaces it. Replacing frees
 * the old Bullet object, so a raw pointer taken before the call may dangle afterwards.
 */
#include "engine/physics/PrimitiveShapes.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {
namespace {

// Shapes never get thinner than this (world units).
constexpr float kMinExtent = 1e-4f;

float MaxOf(const Vector3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}
// The larger scale of the two axes across `axis`.
float Across(const Vector3& s, int axis) {
    return axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
}

// Changes the half extents of a box or cylinder in place, the way their constructors set them.
void SetHalfExtents(btConvexInternalShape& shape, const btVector3& halfExtents) {
    // setSafeMargin can only lower the margin, to a tenth of the smallest half extent, so the
    // default is restored first. Otherwise a box grown from half extent 0.1 to 1 would keep margin
    // 0.01 instead of 0.04.
    shape.setMargin(CONVEX_DISTANCE_MARGIN);
    shape.setSafeMargin(halfExtents);
    btScalar m = shape.getMargin();
    // The stored dimensions exclude the margin: half extent 1 with margin 0.04 is kept as 0.96.
    shape.setImplicitShapeDimensions(halfExtents - btVector3(m, m, m));
}

}  // namespace

void BuildPrimitiveShape(std::unique_ptr<btCollisionShape>& shape, const Collider::Shape& built,
                         const Collider::Shape& d, const Vector3& s) {
    using Kind = Collider::Shape::Kind;
    // The casts below rely on the kind being the same, and a cylinder's axis is fixed by its
    // class, so the direction must match too.
    bool reuse = shape && built.kind == d.kind && built.direction == d.direction;
    int axis = std::clamp(d.direction, 0, 2);
    switch (d.kind) {
        case Kind::Sphere: {
            btScalar r = std::max(d.radius * MaxOf(s), kMinExtent);
            if (reuse)
                static_cast<btSphereShape*>(shape.get())->setUnscaledRadius(r);
            else
                shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case Kind::Box: {
            Vector3 he = Vector3::Scale(Vector3::Abs(d.size), s) * 0.5f;
            btVector3 h(std::max(he.x, kMinExtent), std::max(he.y, kMinExtent),
                        std::max(he.z, kMinExtent));
            if (reuse)
                SetHalfExtents(*static_cast<btBoxShape*>(shape.get()), h);
            else
                shape = std::make_unique<btBoxShape>(h);
            break;
        }
        case Kind::Cylinder: {
            btScalar r = std::max(d.radius * Across(s, axis), kMinExtent);
            btScalar half = std::max(d.height * s[axis] * 0.5f, kMinExtent);
            btVector3 h(r, r, r);
            h[axis] = half;
            if (reuse)
                SetHalfExtents(*static_cast<btCylinderShape*>(shape.get()), h);
            else if (axis == 0)
                shape = std::make_unique<btCylinderShapeX>(h);
            else if (axis == 1)
                shape = std::make_unique<btCylinderShape>(h);
            else
                shape = std::make_unique<btCylinderShapeZ>(h);
            break;
        }
        case Kind::Capsule: {
            // A capsule's radius is its margin, which Bullet does not let change: rebuild.
            btScalar r = std::max(d.radius * Across(s, axis), kMinExtent);
            // The height includes both caps: at scale 1, height 2 and radius 0.5 leave a cylinder
            // of 1, while height 1 and radius 1 clamp to 0, a plain sphere.
            btScalar cylinder = std::max(d.height * s[axis] - 2 * r, btScalar(0));
            if (axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1)
                shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
        }
        // Leaves `shape` as it was, null or built earlier.
        case Kind::Mesh:
            break;
    }
}

}  // namespace engine
