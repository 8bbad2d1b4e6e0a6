#pragma once
// Contacts that a mesh no longer supports. When a mesh collider's triangles change, the
// contact points of the bodies resting on it are checked against the new triangles: points
// that still lie on the mesh stay (the resting body keeps its warm-started contacts and does
// not jitter), points over a removed part go (or the body would go on resting on them).
// Internal to physics.
#include <LinearMath/btScalar.h>

class btCollisionObject;
class btPersistentManifold;

namespace engine::MeshSupport {

// Removes the points of `manifold` whose point on `mesh` (one of its two bodies) lies
// farther than `tolerance` (world units) from every triangle of the mesh's current shape.
// A mesh object without a concave shape loses all points.
void Prune(btPersistentManifold& manifold, const btCollisionObject& mesh, btScalar tolerance);

}  // namespace engine::MeshSupport
