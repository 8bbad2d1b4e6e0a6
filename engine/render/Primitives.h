#pragma once
// Built-in meshes, shared by every user ("builtin:Cube" in prefab files):
//   Cube      1 x 1 x 1, centred
//   Quad      1 x 1 in the x-y plane, facing -z (toward a default camera)
//   Plane     10 x 10 in the x-z plane, facing up, 10 x 10 squares
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 2, axis y (24 sides; CylinderSmooth: 96)
// Front faces wind clockwise seen from outside (the engine's convention), so that
// Cross(b - a, c - a) points out of the surface.
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
public:
    // nullptr for an unknown name.
    static std::shared_ptr<Mesh> Find(std::string_view name);
    static std::shared_ptr<Mesh> Cube() { return Find("Cube"); }
    static std::shared_ptr<Mesh> Quad() { return Find("Quad"); }
    static std::shared_ptr<Mesh> Plane() { return Find("Plane"); }
    static std::shared_ptr<Mesh> Sphere() { return Find("Sphere"); }
    static std::shared_ptr<Mesh> Cylinder() { return Find("Cylinder"); }
};

}  // namespace engine
