// A glTF model ("<path>.gltf", or binary .glb), read into meshes and turned into the
// prefab node the model stands in for.
#include <nlohmann/json.hpp>

#include "engine/resources/GltfModel.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(gltf) {
    auto model = engine::GltfModel::Parse(fuzz::ScratchRoot() + "/Meshes/Fuzz.gltf", input);
    model->ToPrefabNode("Meshes/Fuzz");
}
