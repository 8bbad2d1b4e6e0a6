/*
 * Applies changes to a renderer's settings and calls Refresh after each real one, so its
 * registered draw elements follow. Setters return early when the value is unchanged, which avoids
 * needless registry work.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/resources/Prefab.h"

namespace engine {

void Renderer::SetEnabled(bool enabled) {
    if (settings_.enabled == enabled) return;
    settings_.enabled = enabled;
    Refresh();
}

void Renderer::SetCastShadows(bool on) {
    if (settings_.castShadows == on) return;
    settings_.castShadows = on;
    Refresh();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (settings_.material == material) return;
    settings_.material = std::move(material);
    // The new material may be shared with others, so the next material() call has to copy it
    // again.
    ownsMaterial_ = false;
    Refresh();
}

Material* Renderer::material() {
    if (!settings_.material) return nullptr;
    if (!ownsMaterial_) {
        settings_.material = std::make_shared<Material>(*settings_.material);
        ownsMaterial_ = true;
        // The copy is a different Material pointer, and buckets are keyed by that pointer, so the
        // elements must be registered again.
        Refresh();
    }
    return settings_.material.get();
}

void Renderer::Deserialize(PrefabReader& reader) {
    std::string path;
    if (reader.Read("material", path)) {
        try {
            settings_.material = Material::Load(path);
        } catch (const ResourceError& e) {
            reader.Fail(std::string("field \"material\": ") + e.what());
        }
    }
    reader.Read("enabled", settings_.enabled);
    reader.Read("castShadows", settings_.castShadows);
}

// The absolute values keep the box large enough under rotation or mirroring: half-extents (1, 1,
// 1) turned 45 degrees about z become about (1.41, 1.41, 1).
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 c = m.MultiplyPoint3x4(local.Center());
    Vector3 e = local.Size() * 0.5f;
    // Extent of a transformed box: sum of |column| * extent per axis.
    Vector3 ext(std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z);
    return {c - ext, c + ext};
}

}  // namespace engine
