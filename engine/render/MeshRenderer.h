#pragma once
// MeshRenderer: draws the mesh of its object's MeshFilter with its material, placed by its
// object's transform. Prefab fields: those of Renderer.
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer final : public ComponentOf<MeshRenderer, Renderer> {
public:
    static constexpr const char* kTypeName = "MeshRenderer";
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) : ComponentOf<MeshRenderer, Renderer>(other) {}
    ~MeshRenderer() override;

    Mesh* mesh() const;
    Bounds bounds() const override;
    // The registry entry while the renderer draws (tests and the frame builder).
    const DrawElement& element() const { return element_; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void Refresh() override;

private:
    friend class MeshFilter;
    void Link(MeshFilter* filter);

    MeshFilter* filter_ = nullptr;  // live MeshFilter of the same object
    DrawElement element_;
};

}  // namespace engine
