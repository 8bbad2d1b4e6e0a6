/*
 * Prune runs a small box query on the mesh's shape around each contact point. The query hands
 * candidate triangles to NearTriangle, which measures the real distance until one is close enough;
 * a point that finds none is removed.
 */
#include "engine/physics/MeshSupport.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine::MeshSupport {
namespace {

// The point of triangle abc nearest to p (Ericson, Real-Time Collision Detection, 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                            const btVector3& c) {
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    btScalar vc = d1 * d4 - d3 * d2;
    // Nearest on edge ab. With a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-1,0), d1 is 4 and d3 is
    // -12, so the fraction is 4/16 and the point (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

class NearTriangle final : public btTriangleCallback {
public:
    NearTriangle(const btVector3& p, btScalar tolerance)
        : p_(p), tolerance2_(tolerance * tolerance) {}
    // The box reaches past the tolerance at its corners, so the distance decides. The callback
    // cannot end the query; once one triangle is found, the rest are skipped.
    void processTriangle(btVector3* t, int, int) override {
        if (!found && (ClosestOnTriangle(p_, t[0], t[1], t[2]) - p_).length2() <= tolerance2_)
            found = true;
    }
    bool found = false;

private:
    btVector3 p_;
    btScalar tolerance2_;
};

}  // namespace

void Prune(btPersistentManifold& manifold, const btCollisionObject& mesh, btScalar tolerance) {
    const btCollisionShape* shape = mesh.getCollisionShape();
    if (!shape || !shape->isConcave()) {
        manifold.clearManifold();
        return;
    }
    const auto& concave = *static_cast<const btConcaveShape*>(shape);
    bool meshIsA = manifold.getBody0() == &mesh;
    btVector3 reach(tolerance, tolerance, tolerance);
    // Backwards, because removeContactPoint moves the last point into the freed slot: of four
    // points, removing index 1 puts point 3 there, which is already tested.
    for (int i = manifold.getNumContacts() - 1; i >= 0; --i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        // In the mesh object's own frame, like its triangles, so no transform is needed.
        const btVector3& onMesh = meshIsA ? point.m_localPointA : point.m_localPointB;
        NearTriangle near(onMesh, tolerance);
        concave.processAllTriangles(&near, onMesh - reach, onMesh + reach);
        if (!near.found) manifold.removeContactPoint(i);
    }
}

}  // namespace engine::MeshSupport
