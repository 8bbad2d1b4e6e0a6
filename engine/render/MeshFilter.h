#pragma once
// MeshFilter: which mesh its object shows; the object's MeshRenderer draws it.
//
// Prefab field "mesh": a model mesh "Meshes/House" (the first mesh of Meshes/House.gltf),
// "Meshes/House#Roof" (by glTF mesh name or index), or a built-in "builtin:Cube", "Quad",
// "Plane", "Sphere", "Cylinder".
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;

class MeshFilter final : public ComponentOf<MeshFilter> {
public:
    static constexpr const char* kTypeName = "MeshFilter";
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : ComponentOf<MeshFilter>(other), mesh_(other.mesh_) {}
    ~MeshFilter() override;

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    Mesh* mesh() const { return mesh_.get(); }
    // Setting the mesh already shown does nothing (cheap to call every frame); nullptr
    // shows nothing.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    void Deserialize(PrefabReader& reader) override;

    // A mesh by resource path (see above); ResourceError when it does not exist.
    static std::shared_ptr<Mesh> LoadMesh(const std::string& path);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class MeshRenderer;
    std::shared_ptr<Mesh> mesh_;
    MeshRenderer* renderer_ = nullptr;  // the live MeshRenderer of the same object, if any
};

}  // namespace engine
