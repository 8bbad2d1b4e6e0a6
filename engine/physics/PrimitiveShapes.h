#pragma once
// Bullet shapes of the primitive colliders (box, sphere, capsule, cylinder). Internal to
// physics.
#include <memory>

#include "engine/physics/Collider.h"

class btCollisionShape;

namespace engine {

// Builds in `shape` the shape described by `d` at absolute scale `s` (the object's lossy
// scale, made positive). `built` is what `shape` was built from, if it is set: boxes,
// spheres and cylinders of the same kind and axis are changed in place, without allocating.
// The largest scale across the axis scales radii; the scale along it scales heights.
void BuildPrimitiveShape(std::unique_ptr<btCollisionShape>& shape, const Collider::Shape& built,
                         const Collider::Shape& d, const Vector3& s);

}  // namespace engine
