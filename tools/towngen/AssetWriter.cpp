#include "AssetWriter.h"

#include <cmath>

#include "GltfWriter.h"

namespace towngen {

namespace {

constexpr double kPi = 3.14159265358979323846;

Json V3(const Vec3& v, int decimals = 4) {
    return Json::array({Round(v.x, decimals), Round(v.y, decimals), Round(v.z, decimals)});
}
Json V4(const Rect& r) {
    return Json::array({Round(r.minX), Round(r.minZ), Round(r.maxX), Round(r.maxZ)});
}
// Quaternion (x, y, z, w) of a turn about y.
Json YawQuaternion(double yaw) {
    double h = yaw * kPi / 360;
    return Json::array({0.0, Round(std::sin(h), 6), 0.0, Round(std::cos(h), 6)});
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
            {"rotation", YawQuaternion(p.yaw)},
            {"scale", V3({p.scale, p.scale, p.scale}, 3)}};
}

Json ObjectList(const std::vector<Placement>& list) {
    Json out = Json::array();
    for (const Placement& p : list) out.push_back(ObjectData(p));
    return out;
}

// A lake: a disc of diameter 1, deep water inside a lighter rim, a hair thick.
MeshData LakeMesh() {
    MeshBuilder mb;
    const int n = 32;
    Rgb deep = Hex(0x3FA7E0), rim = Hex(0x8FD3F5);
    double top = 0.002;
    std::vector<Vec3> inner, outer, bottom;
    for (int i = 0; i < n; ++i) {
        double a = 2 * kPi * i / n;
        inner.push_back({0.44 * std::sin(a), top, 0.44 * std::cos(a)});
        outer.push_back({0.5 * std::sin(a), top, 0.5 * std::cos(a)});
        bottom.push_back({0.5 * std::sin(a), 0, 0.5 * std::cos(a)});
    }
    Vec3 below{0, -1, 0};
    mb.Face(inner, deep, below);
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        mb.Face({inner[i], inner[j], outer[j], outer[i]}, rim, below);
        mb.Face({outer[i], outer[j], bottom[j], bottom[i]}, rim, {0, top / 2, 0});
    }
    mb.Face(bottom, deep, {0, 1, 0});
    return mb.data();
}

// The curtain of water falling into the hole: a sheet one unit wide hanging one unit
// down from the chord (the lake scales it to the chord's length and 20 units deep).
MeshData CurtainMesh() {
    MeshBuilder mb;
    Rgb top = Hex(0xDFF4FF), fall = Hex(0x7CCBF2);
    mb.TwoSidedFace({{-0.5, 0, 0}, {0.5, 0, 0}, {0.5, -0.02, -0.06}, {-0.5, -0.02, -0.06}}, top);
    mb.TwoSidedFace(
        {{-0.5, -0.02, -0.06}, {0.5, -0.02, -0.06}, {0.5, -1, -0.12}, {-0.5, -1, -0.12}}, fall);
    return mb.data();
}

bool IsTowngenGltf(const std::string& text) {
    return text.find("\"generator\": \"towngen\"") != std::string::npos;
}

}  // namespace

void AssetWriter::WriteAll() {
    WriteTables();
    WriteModels();
    WriteLevelData();
    WritePreview();
    out_.Write(std::string(kAtlasPath) + ".png", atlas_.Png());
    // Mipmapped: the padded tiles keep each level's texels to their own tile.
    out_.Write(std::string(kAtlasPath) + ".texture.json",
               PrettyJson(Json{{"filter", "bilinear"}, {"wrap", "clamp"}, {"mipmaps", true}}));
    WriteRigs();
    WriteLakes();
    RemoveStale();
}

void AssetWriter::WriteTables() {
    for (int k = 0; k < kKindCount; ++k) {
        Kind kind = static_cast<Kind>(k);
        Json table = Json::object();
        for (const ModelDef* m : catalog_.OfKind(kind))
            table[m->key] = {
                {"ModelID", m->modelID}, {"ModelName", m->name}, {"IncreaseRadius", m->score}};
        out_.Write(std::string(KindTable(kind)) + ".json", PrettyJson(table));
    }
}

void AssetWriter::WriteModels() {
    for (const ModelDef& m : catalog_.models()) {
        Json node = {{"name", m.name}, {"tag", KindTag(m.kind)}};
        Json components = Json::array();
        Json drawn = Json::array();
        emit_.MeshFilter(drawn, m.MeshPath());
        emit_.MeshRenderer(drawn, kVertexLitMaterial);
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

void AssetWriter::WriteLevelData() {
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
    out_.Write(std::string(kSceneDataPath) + ".asset.json",
               PrettyJson(Json{{"sceneData", sceneData}}));
}

void AssetWriter::WritePreview() {
    Json panels = Json::array();
    for (const auto& panel : BuildPreviewPanels(plan_)) {
        Json cells = Json::array();
        for (const PreviewCell& c : panel)
            cells.push_back(LevelMapData(c.x, c.z, c.tile, c.rotate, c.layer, 0));
        panels.push_back({{"levelMapDatas", cells}});
    }
    out_.Write(std::string(kPreviewPath) + ".asset.json",
               PrettyJson(Json{{"homeScenePanelAreas", panels}}));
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

void AssetWriter::WriteLakes() {
    out_.Write("Meshes/Water_Lake.gltf", GltfText(LakeMesh(), "Water_Lake", kGenerator));
    out_.Write("Meshes/Water_Curtain.gltf", GltfText(CurtainMesh(), "Water_Curtain", kGenerator));

    // A lake: a disc of diameter 1 (scaled to size), a flat trigger the hole's collider
    // meets, a kinematic body so trigger contacts are reported and it never falls, and
    // its first child, the curtain, hidden until the hole reaches the shore.
    Json lake = {{"name", "Lake"}};
    Json components = Json::array();
    emit_.MeshFilter(components, "Meshes/Water_Lake");
    emit_.MeshRenderer(components, kVertexLitMaterial);
    emit_.Rigidbody(components, 1000, true, false);
    ColliderSpec trigger;
    trigger.shape = ColliderSpec::Shape::Cylinder;
    trigger.radius = 0.5;
    // Thin in the world too (the lake scales it by its diameter): it meets the hole at the
    // ground and stays well clear of the fall detector's volume below.
    trigger.height = 0.05;
    trigger.isTrigger = true;
    emit_.Collider(components, trigger);
    if (!components.empty()) lake["components"] = components;
    Json curtain = {{"name", "WaterFall"}, {"active", false}};
    Json curtainComponents = Json::array();
    emit_.MeshFilter(curtainComponents, "Meshes/Water_Curtain");
    emit_.MeshRenderer(curtainComponents, kVertexLitMaterial);
    if (!curtainComponents.empty()) curtain["components"] = curtainComponents;
    lake["children"] = Json::array({curtain});
    out_.Write(std::string(kLakePath) + ".prefab.json", PrettyJson(lake));

    Json lakes = Json::array();
    for (size_t i = 0; i < plan_.lakes.size(); ++i) {
        const LakePlan& l = plan_.lakes[i];
        lakes.push_back({{"prefab", kLakePath},
                         {"name", "Lake" + std::to_string(i)},
                         {"position", V3({l.x, 0.03, l.z})},
                         {"scale", V3({l.diameter, l.diameter, l.diameter})}});
    }
    out_.Write(std::string(kLakesPath) + ".prefab.json",
               PrettyJson(Json{{"name", "Lakes"}, {"children", lakes}}));
}

void AssetWriter::RemoveStale() {
    auto any = [](const std::string&) { return true; };
    for (const char* folder : {"Model/Balls", "Model/Buildings", "Model/Natures", "Model/Prop",
                               "Model/Vehicle", "Model/Animals", "Model/Water", "Cutscene"})
        out_.RemoveStale(folder, ".prefab.json", any);
    out_.RemoveStale("Meshes", ".gltf", IsTowngenGltf);
}

}  // namespace towngen
