#pragma once
// MeshRenderer: draws the mesh of its object's MeshFilter with its material, placed by its
// object's transform. Prefab fields: those of Renderer.
#include <memory>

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
    // The registry entry while the renderer draws (tests and the frame builder); an
    // unregistered entry when it has never drawn.
    const DrawElement& element() const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void Refresh() override;

private:
    friend class MeshFilter;
    void Link(MeshFilter* filter);

    MeshFilter* filter_ = nullptr;  // live MeshFilter of the same object
    // Made the first time the renderer draws: a renderer that never draws (a pooled ground
    // cell) keeps no registry entry.
    std::unique_ptr<DrawElement> element_;
};

}  // namespace engine
