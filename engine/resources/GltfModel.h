#pragma once
// GltfModel: a glTF 2.0 model resource (".gltf" JSON with its buffers embedded as base64
// data URIs or in .bin files next to it, or a binary ".glb"), read into engine meshes and
// a node tree.
//
// "Meshes/House" is "Meshes/House.gltf" (or ".glb"). Every accessor and buffer view is
// checked against its buffer before it is read; node trees are at most 200 levels deep.
// Read: POSITION, NORMAL, TEXCOORD_0, COLOR_0,
// indices (triangle lists), the node hierarchy with translation / rotation / scale or
// matrix, and each primitive's baseColorFactor, which is multiplied into the vertex
// colours (the primitives of one glTF mesh become one engine mesh, drawn with one
// vertex-coloured material). Textures, skins, animations and morph targets are ignored.
//
// Conventions: glTF is right-handed, the engine left-handed with the same +y up and +z
// forward, so x is mirrored, and each triangle's last two indices are swapped because the
// mirror reverses windings (front faces keep Cross(b - a, c - a) pointing outward). glTF
// colours are linear; the engine's colours are display (sRGB) values, so colours are
// encoded on the way in.
//
// As a model resource, a glTF stands in for a missing "<path>.prefab.json": its template is
// a root named after the file, holding the glTF scene's root nodes; a node with a mesh
// gets a MeshFilter ("mesh": "<path>#<mesh index>") and a MeshRenderer with
// "Materials/Lit". Buffer URIs must stay inside the model's folder; errors are
// ResourceErrors naming the file.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

class GltfModel {
public:
    struct Node {
        std::string name;
        Vector3 position = Vector3::Zero();
        Quaternion rotation = Quaternion::Identity();
        Vector3 scale = Vector3::One();
        int mesh = -1;  // index into meshes, -1 for none
        std::vector<int> children;
    };

    // Cached by file; ResourceError when missing or malformed.
    static const GltfModel& Load(const std::string& path);
    static bool Exists(const std::string& path);
    // Parses glTF JSON text; `file` names the model in errors and locates .bin buffers.
    static std::unique_ptr<GltfModel> Parse(const std::string& file, const std::string& text);

    const std::string& file() const { return file_; }
    const std::vector<std::shared_ptr<Mesh>>& meshes() const { return meshes_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<int>& roots() const { return roots_; }
    // A mesh by glTF name or by decimal index; nullptr if none.
    std::shared_ptr<Mesh> FindMesh(std::string_view nameOrIndex) const;

    // The prefab node described above, for resource path `path`.
    nlohmann::json ToPrefabNode(const std::string& path) const;

private:
    std::string file_;
    std::vector<std::shared_ptr<Mesh>> meshes_;
    std::vector<Node> nodes_;
    std::vector<int> roots_;
};

}  // namespace engine
