// The lakes: the water's mesh, the curtain that pours into the hole, the lake prefab and
// the placement of every lake of the plan (the main scene instantiates "Model/Water/Lakes").
#include <cmath>

#include "AssetWriter.h"
#include "GltfWriter.h"

namespace towngen {

namespace {

// A lake: a disc of diameter 1, a hair thick, in three rings: deep water in the middle,
// lighter shallows and the shore's edge. The water shader draws waves, glints and the
// foam line over these colours from the position on the disc.
MeshData LakeMesh() {
    MeshBuilder mb;
    const int n = 48;
    Rgb deep = Hex(0x2E8FD0), shallow = Hex(0x4FB3E3), edge = Hex(0x8FD3F5);
    double top = 0.002;
    std::vector<Vec3> inner, middle, outer, bottom;
    for (int i = 0; i < n; ++i) {
        double a = 2 * kPi * i / n, s = std::sin(a), c = std::cos(a);
        inner.push_back({0.34 * s, top, 0.34 * c});
        middle.push_back({0.46 * s, top, 0.46 * c});
        outer.push_back({0.5 * s, top, 0.5 * c});
        bottom.push_back({0.5 * s, 0, 0.5 * c});
    }
    Vec3 below{0, -1, 0};
    mb.Face(inner, deep, below);
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        mb.Face({inner[i], inner[j], middle[j], middle[i]}, shallow, below);
        mb.Face({middle[i], middle[j], outer[j], outer[i]}, edge, below);
        mb.Face({outer[i], outer[j], bottom[j], bottom[i]}, edge, {0, top / 2, 0});
    }
    mb.Face(bottom, deep, {0, 1, 0});
    return mb.data();
}

// The curtain of water falling into the hole: a sheet one unit wide hanging one unit
// down from the chord (the lake scales it to the chord's length and 20 units deep). The
// lip curls over toward the hole (-z) before the water falls. Several bands across and
// down: the fall bends smoothly, and the sheet keeps its own coordinates in the shader
// (the renderer bakes meshes this small, under 64 vertices, into world space).
MeshData CurtainMesh() {
    MeshBuilder mb;
    const Rgb lip = Hex(0xDFF4FF), fall = Hex(0x7CCBF2), deep = Hex(0x3E9BD6);
    // Profile down the fall: (y, z) of each row's edge.
    const double rows[][2] = {{0, 0},         {-0.02, -0.06}, {-0.06, -0.09}, {-0.12, -0.1},
                              {-0.25, -0.11}, {-0.5, -0.12},  {-1, -0.14}};
    const int nRows = sizeof rows / sizeof rows[0] - 1, columns = 4;
    for (int i = 0; i < nRows; ++i) {
        const Rgb color = i == 0 ? lip : i < 4 ? fall : deep;
        for (int k = 0; k < columns; ++k) {
            const double x0 = -0.5 + static_cast<double>(k) / columns, x1 = x0 + 1.0 / columns;
            mb.TwoSidedFace({{x0, rows[i][0], rows[i][1]},
                             {x1, rows[i][0], rows[i][1]},
                             {x1, rows[i + 1][0], rows[i + 1][1]},
                             {x0, rows[i + 1][0], rows[i + 1][1]}},
                            color);
        }
    }
    return mb.data();
}

}  // namespace

void AssetWriter::WriteLakes() {
    out_.Write("Meshes/Water_Lake.gltf", GltfText(LakeMesh(), "Water_Lake", kGenerator));
    out_.Write("Meshes/Water_Curtain.gltf", GltfText(CurtainMesh(), "Water_Curtain", kGenerator));

    // A lake: a disc of diameter 1 (scaled to size) standing at the ground's height, the
    // Water behaviour, a kinematic body so trigger contacts are reported and it never
    // falls, a flat trigger that meets only the hole's (other triggers; the ground and
    // solid objects never reach it), and its first child, the curtain, hidden until the
    // hole reaches the shore. The water shader lifts the surface a little above the ground.
    Json lake = {{"name", "Lake"}};
    Json components = Json::array();
    emit_.Behaviour(components, "Water");
    emit_.MeshFilter(components, "Meshes/Water_Lake");
    emit_.MeshRendererNoShadows(components, "Materials/Water");
    emit_.Rigidbody(components, 1000, true, false);
    ColliderSpec trigger;
    trigger.shape = ColliderSpec::Shape::Cylinder;
    trigger.radius = 0.5;
    // Thin in the world too (the lake scales it by its diameter): centred on the ground, it
    // meets the hole there at every size, and stays well clear of the fall detector below.
    trigger.height = 0.05;
    trigger.isTrigger = true;
    trigger.mask = {"Triggers"};
    emit_.Collider(components, trigger);
    if (!components.empty()) lake["components"] = components;
    Json curtain = {{"name", "WaterFall"}, {"active", false}};
    Json curtainComponents = Json::array();
    emit_.MeshFilter(curtainComponents, "Meshes/Water_Curtain");
    emit_.MeshRendererNoShadows(curtainComponents, "Materials/WaterFall");
    if (!curtainComponents.empty()) curtain["components"] = curtainComponents;
    lake["children"] = Json::array({curtain});
    out_.Write(std::string(kLakePath) + ".prefab.json", PrettyJson(lake));

    Json lakes = Json::array();
    for (size_t i = 0; i < plan_.lakes.size(); ++i) {
        const LakePlan& l = plan_.lakes[i];
        lakes.push_back({{"prefab", kLakePath},
                         {"name", "Lake" + std::to_string(i)},
                         {"position", Json::array({Round(l.x, 4), 0.0, Round(l.z, 4)})},
                         {"scale", Json::array({Round(l.diameter, 4), Round(l.diameter, 4),
                                                Round(l.diameter, 4)})}});
    }
    out_.Write(std::string(kLakesPath) + ".prefab.json",
               PrettyJson(Json{{"name", "Lakes"}, {"children", lakes}}));
}

}  // namespace towngen
