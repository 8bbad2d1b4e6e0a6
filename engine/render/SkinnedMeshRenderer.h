#pragma once
// SkinnedMeshRenderer: an animated model drawn as rigid parts. Each part is a mesh placed
// by a bone — a transform of the model that the animator moves — so limbs move without
// per-vertex skinning. The whole model shares this renderer's material (an animal that
// fades takes its own copy through material() and sets "_Alpha" on it).
//
// Prefab fields (besides Renderer's):
//   "mesh": a mesh drawn at this renderer's own transform (optional)
//   "parts": [ { "mesh": "Meshes/Lizard#Tail", "bone": "Armature/Tail" }, ... ]
// A bone is a path of child names below this renderer's object ("." or "" for the object
// itself), looked up when the renderer goes live; a part whose bone is missing is a
// ResourceError at that moment. Bones must live as long as the renderer draws (they are
// part of its model); deactivating a bone does not hide its part.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public ComponentOf<SkinnedMeshRenderer, Renderer> {
public:
    static constexpr const char* kTypeName = "SkinnedMeshRenderer";
    struct Part {
        std::shared_ptr<Mesh> mesh;
        std::string bone;  // path below this renderer's object
    };

    SkinnedMeshRenderer() = default;
    // A copy has the renderer's settings and the model, not the registered draw elements.
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
        : ComponentOf<SkinnedMeshRenderer, Renderer>(other), model_(other.model_) {}
    ~SkinnedMeshRenderer() override;

    const std::shared_ptr<Mesh>& sharedMesh() const { return model_.mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    const std::vector<Part>& parts() const { return model_.parts; }
    void SetParts(std::vector<Part> parts);

    Bounds bounds() const override;
    void Deserialize(PrefabReader& reader) override;

protected:
    void Refresh() override;

private:
    void Unregister();

    // The scene-set fields besides Renderer's (Deserialize reads them, a copy takes them
    // whole).
    struct Model {
        std::shared_ptr<Mesh> mesh;  // drawn at this renderer's own transform
        std::vector<Part> parts;
    };
    Model model_;
    // Run-time state: a copy starts without it.
    // One element per drawn mesh: [own mesh], then the parts. unique_ptr: the registry
    // keeps pointers to them.
    std::vector<std::unique_ptr<DrawElement>> elements_;
};

}  // namespace engine
