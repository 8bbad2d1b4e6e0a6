#pragma once
// RenderWorld: the registry of everything that draws. A live, enabled renderer with a mesh
// and a material registers one DrawElement per mesh it draws; elements are grouped in
// buckets by (mesh, material), which the frame builder turns into one instanced draw each.
// Renderers without a mesh are not registered at all, so they cost nothing per frame.
//
// Buckets are kept when they empty (a ground cell switching between its own mesh and its
// level's template every few frames finds its bucket again without allocating); empty
// buckets are swept once they far outnumber the live ones. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Renderer;
class Transform;
class Mesh;
class Material;
struct DrawBucket;

struct DrawElement {
    Renderer* renderer = nullptr;
    Transform* transform = nullptr;  // places the mesh in the world
    Mesh* mesh = nullptr;
    Material* material = nullptr;

    // Registry bookkeeping; a copy starts unregistered.
    DrawBucket* bucket = nullptr;
    uint32_t slot = 0;
    bool castShadowsCounted = false;  // counted in bucket->casters
    bool castShadows = true;          // the renderer's flag, mirrored here (see RenderWorld::Add)
    // World bounding sphere, cached against the transform's and the mesh's versions.
    uint32_t transformVersion = UINT32_MAX, meshVersion = UINT32_MAX;
    Vector3 center;
    float radius = 0;
    // The shader's instance inputs for this element (block values over material values),
    // cached against the shader, the material and both their versions.
    static constexpr int kCachedFloats = 12;
    const void* valuesShader = nullptr;
    const void* valuesMaterial = nullptr;
    uint32_t valuesBlockVersion = 0, valuesMaterialVersion = 0;
    bool blockFits = true;  // the block holds instance inputs only
    float values[kCachedFloats];

    DrawElement() = default;
    DrawElement(const DrawElement&) {}
    DrawElement& operator=(const DrawElement&) = delete;
    bool registered() const { return bucket != nullptr; }

    // Made and freed with the object heap, as renderers are: a turn's end hides thousands of
    // ground cells in a row, and each frees its element.
    static void* operator new(std::size_t size) { return Object::operator new(size); }
    static void operator delete(void* p, std::size_t size) noexcept {
        Object::operator delete(p, size);
    }
};

struct DrawBucket {
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    std::vector<DrawElement*> members;
    uint32_t casters = 0;               // members with castShadows
    uint32_t activeIndex = UINT32_MAX;  // position in RenderWorld::Buckets(), or none
};

class RenderWorld {
public:
    // Registers `e` under its current mesh and material (both set); re-registers it if it
    // was registered under another pair, and takes over a changed castShadows.
    static void Add(DrawElement& e);
    static void Remove(DrawElement& e);
    // Buckets with at least one element, in no particular order.
    static const std::vector<DrawBucket*>& Buckets();
    static size_t ElementCount();
    static size_t BucketCount();  // including empty ones kept for reuse
};

}  // namespace engine
