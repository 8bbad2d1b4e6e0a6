/*
 * Keeps draw elements grouped by mesh and material, so that adding, removing and finding a group
 * take constant time on average. A hash map owns the buckets, while a separate dense list holds
 * the non-empty ones. Each element and each active bucket remembers its own position, which lets
 * Remove fill a gap with the last entry instead of searching.
 */
#include "engine/render/RenderWorld.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace engine {
namespace {

struct BucketKey {
    const Mesh* mesh;
    const Material* material;
    bool operator==(const BucketKey&) const = default;
};
struct BucketKeyHash {
    size_t operator()(const BucketKey& k) const {
        return std::hash<const void*>()(k.mesh) * 31 + std::hash<const void*>()(k.material);
    }
};

struct World {
    std::unordered_map<BucketKey, std::unique_ptr<DrawBucket>, BucketKeyHash> buckets;
    std::vector<DrawBucket*> active;
    size_t elements = 0;

    void Sweep() {
        // With 10 active buckets nothing is swept until 1044 exist. The threshold grows with the
        // active count, so the full scan stays rare.
        if (buckets.size() < 1024 + 2 * active.size()) return;
        std::erase_if(buckets, [](const auto& kv) { return kv.second->members.empty(); });
    }
};

World& TheWorld() {
    static World world;
    return world;
}

}  // namespace

void RenderWorld::Add(DrawElement& e) {
    if (e.bucket && e.bucket->mesh == e.mesh && e.bucket->material == e.material) {
        // Takes out what was counted last time and adds the current flag: switching casting off
        // gives casters - 1 + 0.
        e.bucket->casters =
            e.bucket->casters - (e.castShadowsCounted ? 1 : 0) + (e.castShadows ? 1 : 0);
        e.castShadowsCounted = e.castShadows;
        return;
    }
    // Must come before the map lookup: Remove can sweep empty buckets, which could free the one
    // just found.
    Remove(e);
    World& w = TheWorld();
    auto& slot = w.buckets[BucketKey{e.mesh, e.material}];
    if (!slot) {
        slot = std::make_unique<DrawBucket>();
        slot->mesh = e.mesh;
        slot->material = e.material;
    }
    DrawBucket* b = slot.get();
    if (b->members.empty()) {
        b->activeIndex = static_cast<uint32_t>(w.active.size());
        w.active.push_back(b);
    }
    // A new mesh or material: what was cached for the old pair no longer holds.
    e.transformVersion = e.meshVersion = UINT32_MAX;
    e.valuesShader = nullptr;
    e.bucket = b;
    e.slot = static_cast<uint32_t>(b->members.size());
    b->members.push_back(&e);
    e.castShadowsCounted = e.castShadows;
    if (e.castShadows) ++b->casters;
    ++w.elements;
}

void RenderWorld::Remove(DrawElement& e) {
    DrawBucket* b = e.bucket;
    if (!b) return;
    World& w = TheWorld();
    DrawElement* last = b->members.back();
    b->members[e.slot] = last;
    last->slot = e.slot;
    b->members.pop_back();
    // Uses the counted flag, since castShadows may have changed since Add.
    if (e.castShadowsCounted) --b->casters;
    e.bucket = nullptr;
    --w.elements;
    if (b->members.empty()) {
        DrawBucket* tail = w.active.back();
        w.active[b->activeIndex] = tail;
        tail->activeIndex = b->activeIndex;
        w.active.pop_back();
        b->activeIndex = UINT32_MAX;
        // Runs last because it may free `b` itself, now empty.
        w.Sweep();
    }
}

const std::vector<DrawBucket*>& RenderWorld::Buckets() {
    return TheWorld().active;
}
size_t RenderWorld::ElementCount() {
    return TheWorld().elements;
}
size_t RenderWorld::BucketCount() {
    return TheWorld().buckets.size();
}

}  // namespace engine
