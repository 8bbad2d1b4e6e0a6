/*
 * Resolves mesh paths to shared meshes and keeps the filter paired with the live MeshRenderer of
 * its object. The two hold plain pointers to each other, set and cleared together through
 * MeshRenderer::Link; a mesh change reaches the screen through the renderer's Refresh.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/GltfModel.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter)

std::shared_ptr<Mesh> MeshFilter::LoadMesh(const std::string& path) {
    constexpr std::string_view kBuiltin = "builtin:";
    if (path.rfind(kBuiltin, 0) == 0) {
        if (auto mesh = Primitives::Find(std::string_view(path).substr(kBuiltin.size())))
            return mesh;
        throw ResourceError(path, "unknown built-in mesh (Cube, Quad, Plane, Sphere, Cylinder)");
    }
    // "Meshes/House#Roof" has its mark at 12, giving file "Meshes/House" and mesh "Roof"; without
    // a mark, substr takes the whole path.
    size_t hash = path.find('#');
    std::string file = path.substr(0, hash);
    const GltfModel& model = GltfModel::Load(file);
    if (hash == std::string::npos) {
        if (model.meshes().empty()) throw ResourceError(model.file(), "the model has no mesh");
        return model.meshes().front();
    }
    auto mesh = model.FindMesh(std::string_view(path).substr(hash + 1));
    if (!mesh) throw ResourceError(model.file(), "no mesh \"" + path.substr(hash + 1) + "\"");
    return mesh;
}

MeshFilter::~MeshFilter() {
    if (renderer_) renderer_->filter_ = nullptr;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    if (mesh_ == mesh) return;
    // The draw entry holds a raw Mesh pointer and this may free the old mesh, so Refresh must
    // follow at once.
    mesh_ = std::move(mesh);
    if (renderer_) renderer_->Refresh();
}

void MeshFilter::Deserialize(PrefabReader& reader) {
    std::string path;
    if (!reader.Read("mesh", path)) return;
    try {
        // LoadMesh throws before the assignment, so a bad path leaves the previous mesh in place.
        mesh_ = LoadMesh(path);
    } catch (const ResourceError& e) {
        reader.Fail(std::string("field \"mesh\": ") + e.what());
    }
}

// MeshRenderer::OnActivated makes the same search from its side, so the pair links whichever of
// the two goes live first.
void MeshFilter::OnActivated() {
    if (auto* r = gameObject()->GetComponent<MeshRenderer>(); r && r->IsLive()) r->Link(this);
}

void MeshFilter::OnDeactivated() {
    if (renderer_) renderer_->Link(nullptr);
}

}  // namespace engine
