// The prefab of an animated model: the root with its behaviour, body, colliders, animator
// and clips; the drawn child (ModelDef::meshChild) with the renderer and the bone tree;
// one glTF mesh per part, "Meshes/<Model>_<Part>".
#include <functional>

#include "AssetWriter.h"
#include "GltfWriter.h"

namespace towngen {

namespace {

// Engine frame: x mirrored from glTF's.
Json BonePosition(const Vec3& p) {
    return Json::array({Round(-p.x), Round(p.y), Round(p.z)});
}

}  // namespace

void AssetWriter::WriteRiggedModel(const ModelDef& m) {
    const Rig& rig = *m.rig;
    Json node = {{"name", m.name}, {"tag", KindTag(m.kind)}};
    Json components = Json::array();
    emit_.Behaviour(components, rig.behaviour);
    emit_.Rigidbody(components, m.mass, m.kinematic, m.gravity, rig.freezeRotation);
    for (const ColliderSpec& c : m.colliders) emit_.Collider(components, c);
    emit_.Animation(components, rig.clips);  // the animator plays this Animation's clips
    emit_.Animator(components, rig.animator);
    if (!components.empty()) node["components"] = components;

    std::vector<std::pair<std::string, std::string>> parts;
    for (const RigPart& p : rig.parts) {
        const std::string mesh = "Meshes/" + m.name + "_" + p.name;
        MeshBuilder mb;
        p.build(mb);
        out_.Write(mesh + ".gltf", GltfText(mb.data(), m.name + "_" + p.name, kGenerator));
        parts.emplace_back(mesh, rig.BonePath(p.name));
    }
    std::function<Json(const std::string&)> bones = [&](const std::string& parent) {
        Json children = Json::array();
        for (const RigPart& p : rig.parts) {
            if (p.parent != parent) continue;
            Json bone = {{"name", p.name}, {"position", BonePosition(p.position)}};
            Json below = bones(p.name);
            if (!below.empty()) bone["children"] = below;
            children.push_back(bone);
        }
        return children;
    };
    Json drawn = {{"name", m.meshChild}};
    Json drawnComponents = Json::array();
    emit_.SkinnedMeshRenderer(drawnComponents, rig.material, parts);
    if (!drawnComponents.empty()) drawn["components"] = drawnComponents;
    drawn["children"] = bones("");
    node["children"] = Json::array({drawn});
    out_.Write(m.Path() + ".prefab.json", PrettyJson(node));
}

}  // namespace towngen
