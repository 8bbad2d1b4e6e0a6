// The airplane that crosses the sky during a turn: a small low-poly propeller airliner,
// white with a red stripe and a blue tail, about 12 units long and 14 across the wings
// (seen from the map's camera high above, and from the turn's cameras below it). It is a
// decoration: no collider, no body, no table row; its pool key is "Airplane".
#include <cmath>

#include "AssetWriter.h"
#include "GltfWriter.h"

namespace towngen {

namespace {

MeshData AirplaneMesh() {
    MeshBuilder mb;
    const Rgb white = Hex(0xF4F6F8), red = Hex(0xE2483D), blue = Hex(0x2F6FD6),
              grey = Hex(0x8A96A3), glass = Hex(0x27415E), dark = Hex(0x3A3F47);
    // Fuselage along z: a body box with a tapered nose and tail cone.
    mb.Box({0, 0, 0.5}, {1.6, 1.6, 7.0}, white, white);
    mb.Box({0, -0.25, 0.5}, {1.64, 0.3, 7.02}, red);  // the stripe along both sides
    // Nose: a frustum lying forward (+z), then the spinner.
    mb.SetPlacement({0, 0, 4.0});
    mb.Box({0, 0, 0.6}, {1.3, 1.3, 1.2}, white);
    mb.Box({0, 0.35, 0.9}, {1.1, 0.45, 0.9}, glass);  // cockpit windows
    mb.Box({0, 0, 1.45}, {0.7, 0.7, 0.5}, grey);
    mb.ResetPlacement();
    // Tail cone, rising toward the fin.
    mb.Box({0, 0.15, -3.6}, {1.2, 1.2, 1.2}, white);
    mb.Box({0, 0.3, -4.6}, {0.8, 0.8, 1.0}, white);
    mb.Box({0, 0.4, -5.4}, {0.45, 0.5, 0.8}, blue);
    // Passenger windows: a dark band high on each side.
    mb.Box({0, 0.35, 0.3}, {1.62, 0.22, 5.2}, glass);
    // Main wings, a little swept: three boxes stepping back toward the tips.
    mb.Box({0, -0.35, 0.6}, {5.0, 0.22, 2.4}, white);
    for (int side : {-1, 1}) {
        mb.Box({side * 4.2, -0.3, 0.35}, {3.4, 0.2, 1.9}, white);
        mb.Box({side * 6.6, -0.25, 0.05}, {1.6, 0.18, 1.3}, red);  // tips
        // Engine under each wing, with its propeller disc.
        mb.Box({side * 3.2, -0.75, 1.3}, {0.8, 0.8, 1.8}, grey);
        mb.Box({side * 3.2, -0.75, 2.28}, {2.2, 0.16, 0.08}, dark);
        mb.Box({side * 3.2, -0.75, 2.28}, {0.16, 2.2, 0.08}, dark);
        // Tailplane.
        mb.Box({side * 1.6, 0.35, -4.9}, {2.4, 0.14, 1.0}, white);
    }
    // Fin.
    mb.Box({0, 1.3, -4.9}, {0.16, 1.8, 1.2}, blue);
    mb.Box({0, 2.1, -5.2}, {0.16, 0.6, 0.8}, blue);
    return mb.data();
}

}  // namespace

void AssetWriter::WriteAirplane() {
    const std::string meshName = "Airplane";
    out_.Write("Meshes/" + meshName + ".gltf", GltfText(AirplaneMesh(), meshName, kGenerator));
    Json node = {{"name", "Airplane"}};
    Json components = Json::array();
    emit_.Behaviour(components, "Airplane");
    emit_.MeshFilter(components, "Meshes/" + meshName);
    emit_.MeshRenderer(components, kVertexLitMaterial);
    if (!components.empty()) node["components"] = components;
    out_.Write(std::string(kAirplanePath) + ".prefab.json", PrettyJson(node));
}

}  // namespace towngen
