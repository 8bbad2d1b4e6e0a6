/*
 * Turns the catalogue and the town plan into JSON, glTF and image files and hands each to one
 * output tree under its path. WriteAll runs the writers in turn and finishes with the removal of
 * leftovers. The small helpers map one plan record to one JSON object, and the town scene and the
 * preview strips share the same cell layout. Both level data files are first held in memory
 * together, because the hand edits are replayed on the pair before either is written.
 */
#include "AssetWriter.h"

#include <cmath>

#include <cstdio>

#include "GltfWriter.h"
#include "game/LevelEdit/LevelEdits.h"

namespace towngen {

namespace {

Json V4(const Rect& r) {
    return Json::array({Round(r.minX), Round(r.minZ), Round(r.maxX), Round(r.maxZ)});
}

// LevelMapData, field for field.
Json LevelMapData(int x, int z, Tile tile, int rotate, int layer, int firstPlayAreaIndex) {
    auto slot = GroundAtlas::Slot(tile);
    return {{"pos", {x, z}},    {"size", 20.0},   {"uvOffset", {slot[0], slot[1]}},
            {"rotate", rotate}, {"layer", layer}, {"firstPlayAreaIndex", firstPlayAreaIndex}};
}

// ObjectData, field for field.
Json ObjectData(const Placement& p) {
    return {{"id", p.model->key},
            {"configID", static_cast<int>(p.model->kind)},
            {"position", V3(p.position)},
            {"rotation", game::YawQuaternion(p.yaw)},
            {"scale", V3({p.scale, p.scale, p.scale}, 3)}};
}

Json ObjectList(const std::vector<Placement>& list) {
    // Starts as an array, not null, so that an empty list is written as [].
    Json out = Json::array();
    for (const Placement& p : list) out.push_back(ObjectData(p));
    return out;
}

bool IsTowngenGltf(const std::string& text) {
    // Matches the exact spelling, one space after the colon included. If the glTF text were laid
    // out differently, old meshes would no longer be recognised and would stay on disk.
    return text.find("\"generator\": \"towngen\"") != std::string::npos;
}

}  // namespace

void AssetWriter::WriteAll() {
    WriteTables();
    WriteModels();
    WriteLevelData();
    out_.Write(std::string(kAtlasPath) + ".png", atlas_.Png());
    // Mipmapped: the padded tiles keep each level's texels to their own tile.
    out_.Write(std::string(kAtlasPath) + ".texture.json",
               PrettyJson(Json{{"filter", "bilinear"}, {"wrap", "clamp"}, {"mipmaps", true}}));
    WriteRigs();
    WriteLakes();
    WriteAirplane();
    // Has to stay last: what is stale can only be told once every writer has run.
    RemoveStale();
}

void AssetWriter::WriteTables() {
    for (int k = 0; k < kKindCount; ++k) {
        Kind kind = static_cast<Kind>(k);
        // A kind without models still gets its file, holding {} and not null.
        Json table = Json::object();
        for (const ModelDef* m : catalog_.OfKind(kind))
            table[m->key] = {
                {"ModelID", m->modelID}, {"ModelName", m->name}, {"IncreaseRadius", m->score}};
        out_.Write(std::string(KindTable(kind)) + ".json", PrettyJson(table));
    }
}

void AssetWriter::WriteModels() {
    for (const ModelDef& m : catalog_.models()) {
        if (m.rig) {
            WriteRiggedModel(m);
            continue;
        }
        Json node = {{"name", m.name}, {"tag", KindTag(m.kind)}};
        Json components = Json::array();
        Json drawn = Json::array();
        emit_.MeshFilter(drawn, m.MeshPath());
        emit_.MeshRenderer(drawn, kVertexLitMaterial);
        // Without a meshChild the root draws the mesh itself. With one, the mesh goes to that
        // child, while the body and the colliders stay on the root in both cases.
        if (m.meshChild.empty()) components = drawn;
        emit_.Rigidbody(components, m.mass, m.kinematic, m.gravity);
        for (const ColliderSpec& c : m.colliders) emit_.Collider(components, c);
        if (!components.empty()) node["components"] = components;
        if (!m.meshChild.empty()) {
            Json child = {{"name", m.meshChild}};
            if (!drawn.empty()) child["components"] = drawn;
            node["children"] = Json::array({child});
        }
        out_.Write(m.Path() + ".prefab.json", PrettyJson(node));
        out_.Write(m.MeshPath() + ".gltf", GltfText(m.mesh, m.name, kGenerator));
    }
}

Json AssetWriter::SceneDataFile() const {
    Json blockNode = Json::array();
    for (const Cell& c : plan_.cells)
        blockNode.push_back(LevelMapData(static_cast<int>(TownPlan::CellX(c.column)),
                                         static_cast<int>(TownPlan::CellZ(c.row)), c.tile, c.rotate,
                                         c.layer, c.area + 1));
    Json areas = Json::array();
    for (const AreaPlan& a : plan_.areas) {
        Json subs = Json::array();
        for (const SubAreaPlan& s : a.subAreas)
            subs.push_back(
                {{"objectDatas", ObjectList(s.objects)}, {"playerActivityBound", V4(s.bound)}});
        areas.push_back(
            {{"miniAreaDatas", subs}, {"initPos", V3(a.initPos)}, {"areaName", a.name}});
    }
    Json sceneData = {{"blockNode", blockNode},
                      {"buildingsData", ObjectList(plan_.buildings)},
                      {"propsData", ObjectList(plan_.props)},
                      {"areasData", areas},
                      {"playerFreeMoveRange", V4(plan_.freeMoveRange)}};
    return Json{{"sceneData", sceneData}};
}

Json AssetWriter::PreviewFile() const {
    Json panels = Json::array();
    for (const auto& panel : BuildPreviewPanels(plan_)) {
        Json cells = Json::array();
        for (const PreviewCell& c : panel)
            cells.push_back(LevelMapData(c.x, c.z, c.tile, c.rotate, c.layer, 0));
        panels.push_back({{"levelMapDatas", cells}});
    }
    return Json{{"homeScenePanelAreas", panels}};
}

void AssetWriter::WriteLevelData() {
    game::LevelData data;
    data.root["scene"] = SceneDataFile();
    data.root["preview"] = PreviewFile();
    game::EditRules rules;
    // The key sets are indexed by the number of the kind, the same number ObjectData writes as
    // configID.
    for (int k = 0; k < kKindCount; ++k)
        for (const ModelDef* m : catalog_.OfKind(static_cast<Kind>(k)))
            rules.keys[static_cast<size_t>(k)].insert(m->key);
    rules.atlasColumns = GroundAtlas::kColumns;
    rules.atlasRows = GroundAtlas::kRows;
    rules.poolNodes = TownPlan::kPoolNodes;
    // Edits run in list order, each on the result of those before it, so reordering them can
    // change the outcome. A failed edit is only reported, counted from 1, and the loop goes on
    // with the next.
    for (size_t i = 0; i < handEdits_.size(); ++i) {
        const game::EditResult r = game::ApplyEdit(data, handEdits_[i], rules);
        if (!r.ok())
            std::fprintf(stderr, "towngen: hand edit %zu (%s) no longer applies, skipped: %s\n",
                         i + 1, handEdits_[i].dump().c_str(), r.error.c_str());
    }
    out_.Write(std::string(kSceneDataPath) + ".asset.json", PrettyJson(data.root["scene"]));
    out_.Write(std::string(kPreviewPath) + ".asset.json", PrettyJson(data.root["preview"]));
}

void AssetWriter::WriteRigs() {
    for (const CameraRig& rig : BuildCameraRigs(plan_)) {
        Json children = Json::array();
        for (const CameraShot& s : rig.shots) {
            Json node = {{"name", s.name},
                         {"position", V3(s.position, 3)},
                         {"rotation", {Round(s.pitch, 3), Round(s.yaw, 3), 0.0}}};
            Json components = Json::array();
            emit_.VirtualCamera(components, s.priority, s.fieldOfView);
            if (!components.empty()) node["components"] = components;
            children.push_back(node);
        }
        out_.Write(std::string(kRigFolder) + rig.name + ".prefab.json",
                   PrettyJson(Json{{"name", rig.name}, {"children", children}}));
    }
}

void AssetWriter::RemoveStale() {
    // In the prefab folders any file name or content qualifies for removal, so a prefab made by
    // hand has no protection there. Meshes are first checked for the generator mark, which spares
    // glTF files from other tools.
    auto any = [](const std::string&) { return true; };
    for (const char* folder :
         {"Model/Balls", "Model/Buildings", "Model/Natures", "Model/Prop", "Model/Vehicle",
          "Model/Animals", "Model/Water", "Model/Airplane", "Cutscene"})
        out_.RemoveStale(folder, ".prefab.json", any);
    out_.RemoveStale("Meshes", ".gltf", IsTowngenGltf);
}

}  // namespace towngen
