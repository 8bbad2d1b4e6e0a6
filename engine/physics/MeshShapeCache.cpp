/*
 * Keeps one collision shape per mesh, either a small inline one or a tree over copied triangles.
 * Acquire finds or creates an entry, but only AddUser marks it in use; when RemoveUser takes the
 * last user its idle time starts, and Sweep frees it later. all_ owns the entries while index_ and
 * inUse_ hold plain pointers, so each entry stores its own positions for removal without a search.
 */
#include "engine/physics/MeshShapeCache.h"

#include <utility>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/physics/ColliderState.h"
#include "engine/physics/SwapRemove.h"

namespace engine {

// Defined here, where the Bullet types held by unique_ptr are complete.
MeshShape::MeshShape() = default;
MeshShape::~MeshShape() = default;

MeshShapeCache::MeshShapeCache() = default;
MeshShapeCache::~MeshShapeCache() = default;

MeshShape* MeshShapeCache::Acquire(Mesh& mesh) {
    // Slot 2 with generation 5 gives 0x200000005; another generation in that slot is another key.
    uint64_t key = (static_cast<uint64_t>(mesh.SlotIndex()) << 32) | mesh.SlotGeneration();
    auto it = index_.find(key);
    if (it != index_.end()) {
        // Entries in use are kept current by Refresh; an idle one may have gone stale.
        MeshShape* e = it->second;
        if (e->users.empty() && e->builtVersion != mesh.Version()) Build(*e, mesh);
        return e;
    }
    auto entry = std::make_unique<MeshShape>();
    MeshShape* e = entry.get();
    e->mesh = &mesh;
    e->meshKey = key;
    e->allIndex = all_.size();
    all_.push_back(std::move(entry));
    index_.emplace(key, e);
    Build(*e, mesh);
    return e;
}

void MeshShapeCache::Build(MeshShape& e, const Mesh& mesh) {
    ++builds_;
    e.builtVersion = mesh.Version();
    // The tree refers to the array, so it goes first. e.shape may dangle until it is set below.
    e.bigShape.reset();
    e.bigArray.reset();
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    if (e.small.Assign(v.data(), v.size(), t.data(), t.size())) {
        e.shape = e.small.TriangleCount() ? &e.small : nullptr;
        return;
    }
    // Too many triangles for the inline shape: copy them and build a tree (allocates; meant
    // for meshes that rarely change).
    e.bigVertices.clear();
    for (const Vector3& p : v) {
        e.bigVertices.push_back(p.x);
        e.bigVertices.push_back(p.y);
        e.bigVertices.push_back(p.z);
    }
    e.bigIndices.clear();
    // An incomplete last triple is dropped: 7 indices give at most 2 triangles.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] >= v.size() || t[i + 1] >= v.size() || t[i + 2] >= v.size()) continue;
        for (int k = 0; k < 3; ++k)
            e.bigIndices.push_back(static_cast<int>(t[i + static_cast<size_t>(k)]));
    }
    // The array points into both vectors, so they must not change while the tree lives.
    e.bigArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(e.bigIndices.size() / 3), e.bigIndices.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(v.size()), e.bigVertices.data(),
        static_cast<int>(3 * sizeof(float)));
    e.bigShape = std::make_unique<btBvhTriangleMeshShape>(e.bigArray.get(), true);
    e.shape = e.bigShape.get();
}

void MeshShapeCache::AddUser(MeshShape* e, ColliderState* user) {
    if (e->users.empty()) {
        e->inUseIndex = inUse_.size();
        inUse_.push_back(e);
    }
    user->meshUserIndex = e->users.size();
    e->users.push_back(user);
}

void MeshShapeCache::RemoveUser(MeshShape* e, ColliderState* user, uint32_t step) {
    size_t i = user->meshUserIndex;
    // Makes a repeated removal harmless.
    if (i >= e->users.size() || e->users[i] != user) return;
    SwapRemoveAt(e->users, i, [](ColliderState* m, size_t k) { m->meshUserIndex = k; });
    if (!e->users.empty()) return;
    e->idleSince = step;
    SwapRemoveAt(inUse_, e->inUseIndex, [](MeshShape* m, size_t k) { m->inUseIndex = k; });
    e->inUseIndex = SIZE_MAX;
}

void MeshShapeCache::Sweep(uint32_t step, uint32_t idleSteps, size_t budget) {
    // The budget counts entries looked at, freed or not.
    for (size_t n = 0; n < budget && !all_.empty(); ++n) {
        if (sweepCursor_ >= all_.size()) sweepCursor_ = 0;
        MeshShape* e = all_[sweepCursor_].get();
        // Unsigned subtraction survives a wrapped step counter: step 3 minus 0xFFFFFFFE is 5. A
        // new entry has idleSince 0, so give it a user before the next sweep.
        if (e->users.empty() && (!e->mesh.Get() || step - e->idleSince > idleSteps))
            Free(e);  // the last entry moved into the cursor's place: look at it next
        else
            ++sweepCursor_;
    }
}

void MeshShapeCache::Free(MeshShape* e) {
    // The key is read first, because the removal below destroys the entry.
    index_.erase(e->meshKey);
    SwapRemoveAt(all_, e->allIndex, [](auto& m, size_t k) { m->allIndex = k; });
}

}  // namespace engine
