#pragma once
// MeshCollider: collides with the triangles of a Mesh (fixed geometry; the ground cells).
//
// The mesh is set at run time, as often as every frame. Setting the mesh the collider
// already has does nothing; edits made to that mesh in place are noticed through its
// Version() at the next physics step. No mesh, a destroyed mesh or a mesh without triangles
// means no collision; a collider that has never had a mesh has no simulation state at all
// (an idle pooled ground cell costs nothing). Colliders that show the same mesh share one
// collision shape (a scaled one sees it through its scale); a small mesh (up to 16 triangles)
// is rebuilt in place without allocating. When the mesh changes, the bodies in the collider's
// old and new bounds are woken and lose the contacts that the new triangles no longer support.
// Fixed geometry keeps a broadphase box that only grows while it stays put, so a cell cut anew
// every frame does not touch the broadphase.
//
// A MeshCollider never becomes part of a Rigidbody's solid shape: under a body it follows
// the body as a trigger or tap target only. Prefab fields: those of Collider (the mesh is
// set by code).
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider final : public ComponentOf<MeshCollider, Collider> {
public:
    static constexpr const char* kTypeName = "MeshCollider";

    // nullptr when none was set or the mesh was destroyed.
    Mesh* sharedMesh() const { return mesh_.Get(); }
    // The collider does not own the mesh; nullptr clears it.
    void SetSharedMesh(Mesh* mesh);

    Shape Describe() const override;

private:
    Ref<Mesh> mesh_;
};

}  // namespace engine
