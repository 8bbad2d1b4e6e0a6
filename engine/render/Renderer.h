#pragma once
// Renderer: what every drawing component shares — its material, its property block, whether
// it is enabled and casts shadows. MeshRenderer and SkinnedMeshRenderer derive from it.
//
// Prefab fields: "material": "Materials/X" (a material resource), "enabled": bool,
// "castShadows": bool (default true).
//
// A renderer draws while it is live (its object active in the scene), enabled, and has a
// material and a mesh; it then sits in the RenderWorld, otherwise it costs nothing.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer() = default;
    // Copies settings, material reference and property block; the copy owns no material.
    Renderer(const Renderer& other) : Component(other), settings_(other.settings_) {}
    ~Renderer() override = default;

    bool enabled() const { return settings_.enabled; }
    void SetEnabled(bool enabled);

    const std::shared_ptr<Material>& sharedMaterial() const { return settings_.material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first call replaces the shared material by a copy
    // that only this renderer uses and returns it; later calls return the same copy.
    // nullptr when the renderer has no material.
    Material* material();

    // Copies this renderer's values into `out` (an empty block when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out.sheet() = settings_.block; }
    // Copies `block` in; an empty block removes the renderer's values.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { settings_.block = block.sheet(); }
    bool HasPropertyBlock() const { return !settings_.block.Empty(); }
    const PropertySheet& propertySheet() const { return settings_.block; }
    // Moves on with every SetPropertyBlock.
    uint32_t blockVersion() const { return settings_.block.Version(); }

    bool castShadows() const { return settings_.castShadows; }
    void SetCastShadows(bool on);

    // World-space box around everything this renderer draws (empty box if nothing).
    virtual Bounds bounds() const = 0;

    void Deserialize(PrefabReader& reader) override;

protected:
    void OnActivated() override { Refresh(); }
    void OnDeactivated() override { Refresh(); }
    void OnDestroyed() override { Refresh(); }
    // Brings the renderer's DrawElements in line with its state (see ShouldDraw).
    virtual void Refresh() = 0;
    bool ShouldDraw() const {
        return IsLive() && settings_.enabled && settings_.material != nullptr;
    }

private:
    // What a copy takes, whole: the scene-set fields (Deserialize reads them) and the
    // property block.
    struct Settings {
        std::shared_ptr<Material> material;
        bool enabled = true;
        bool castShadows = true;
        PropertySheet block;
    };
    Settings settings_;
    // Run-time state: a copy starts without it.
    bool ownsMaterial_ = false;
};

// World box of `mesh` placed by `matrix`.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix);

}  // namespace engine
