#pragma once
// Collision shapes built from meshes, shared by every collider that shows the same mesh
// (the ground cells of one level all show their level's template). Shapes are built in the
// mesh's own space; a scaled collider wraps the shared shape (ScaledMeshShape).
//
// An entry stays while its mesh lives, so a cell that is cut every frame refills the same
// shape instead of allocating a new one; entries nobody used for a while, or whose mesh was
// destroyed, are freed a few at a time. Internal to physics; main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/SmallMeshShape.h"
#include "engine/render/Mesh.h"

class btCollisionShape;
class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

struct ColliderState;

// One shared shape. `shape` is what colliders use: the inline small shape, the BVH shape of
// a larger mesh, or nullptr when the mesh has no triangles.
struct MeshShape {
    MeshShape();
    ~MeshShape();

    Ref<Mesh> mesh;
    uint64_t meshKey = 0;
    uint32_t builtVersion = 0;
    btCollisionShape* shape = nullptr;
    SmallMeshShape small;
    // Larger meshes: owned copies of the triangles and the tree over them.
    std::vector<float> bigVertices;
    std::vector<int> bigIndices;
    std::unique_ptr<btTriangleIndexVertexArray> bigArray;
    std::unique_ptr<btBvhTriangleMeshShape> bigShape;

    std::vector<ColliderState*> users;
    uint32_t idleSince = 0;  // step at which the last user left
    size_t allIndex = 0;
    size_t inUseIndex = SIZE_MAX;
};

class MeshShapeCache {
public:
    MeshShapeCache();
    ~MeshShapeCache();

    // The entry for `mesh`; a new entry is built from the mesh at once.
    MeshShape* Acquire(Mesh& mesh);
    void AddUser(MeshShape* entry, ColliderState* user);
    void RemoveUser(MeshShape* entry, ColliderState* user, uint32_t step);

    // Rebuilds every entry in use whose mesh changed since it was built and calls
    // changed(entry) for it, and for entries whose mesh was destroyed (their shape is null).
    template <class F>
    void Refresh(F&& changed) {
        for (size_t i = 0; i < inUse_.size(); ++i) {
            MeshShape* e = inUse_[i];
            Mesh* m = e->mesh.Get();
            if (m && m->Version() == e->builtVersion) continue;
            if (m)
                Build(*e, *m);
            else
                e->shape = nullptr;
            changed(*e);
        }
    }

    // Frees up to `budget` entries that are unused and either dead or idle for more than
    // `idleSteps` steps.
    void Sweep(uint32_t step, uint32_t idleSteps, size_t budget);
    size_t Size() const { return all_.size(); }
    size_t InUse() const { return inUse_.size(); }
    // Shapes built or rebuilt so far (for benchmarks and tests).
    uint64_t Builds() const { return builds_; }

private:
    void Build(MeshShape& e, const Mesh& mesh);
    void Free(MeshShape* e);

    std::unordered_map<uint64_t, MeshShape*> index_;  // by mesh slot and generation
    std::vector<std::unique_ptr<MeshShape>> all_;
    std::vector<MeshShape*> inUse_;
    size_t sweepCursor_ = 0;
    uint64_t builds_ = 0;
};

}  // namespace engine
