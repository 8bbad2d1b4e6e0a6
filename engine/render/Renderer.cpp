#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/resources/Prefab.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      material_(other.material_),
      enabled_(other.enabled_),
      castShadows_(other.castShadows_),
      block_(other.block_) {}

void Renderer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

void Renderer::SetCastShadows(bool on) {
    if (castShadows_ == on) return;
    castShadows_ = on;
    Refresh();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (material_ == material) return;
    material_ = std::move(material);
    ownsMaterial_ = false;
    Refresh();
}

Material* Renderer::material() {
    if (!material_) return nullptr;
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
        Refresh();
    }
    return material_.get();
}

void Renderer::Deserialize(PrefabReader& reader) {
    std::string path;
    if (reader.Read("material", path)) {
        try {
            material_ = Material::Load(path);
        } catch (const ResourceError& e) {
            reader.Fail(std::string("field \"material\": ") + e.what());
        }
    }
    reader.Read("enabled", enabled_);
    reader.Read("castShadows", castShadows_);
}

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
