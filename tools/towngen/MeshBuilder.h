#pragma once
// Low-poly, vertex-coloured, flat-shaded geometry: every face carries its own vertices,
// one normal and one colour, so faces stay crisp under lighting.
//
// Frame: x right, y up, z forward (the model's front faces +z), metres. Faces are wound
// counter-clockwise seen from outside, that is cross(b - a, c - a) points out of the solid,
// which is glTF's rule for front faces. Convex parts orient their faces from their own
// centre, so callers never think about winding.
//
// Parts are placed through a small transform (offset and turn about y) that applies to
// everything added while it is set.
#include <cstdint>
#include <string>
#include <vector>

#include "Vec.h"

namespace towngen {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Rgb> colors;
    std::vector<uint32_t> indices;

    Vec3 Min() const;
    Vec3 Max() const;
};

class MeshBuilder {
public:
    // Everything added afterwards is turned by `yawDegrees` about y, then moved by `offset`.
    void SetPlacement(Vec3 offset, double yawDegrees = 0) {
        offset_ = offset;
        yaw_ = yawDegrees;
    }
    void ResetPlacement() { SetPlacement({}, 0); }

    // A planar convex polygon; faces away from `inside`.
    void Face(const std::vector<Vec3>& polygon, Rgb color, Vec3 inside);
    // A panel seen from both sides (signs, thin sheets).
    void TwoSidedFace(const std::vector<Vec3>& polygon, Rgb color);

    // Axis-aligned box (before the placement's turn); `center` is its middle.
    void Box(Vec3 center, Vec3 size, Rgb color);
    // Box whose top face has its own colour.
    void Box(Vec3 center, Vec3 size, Rgb sides, Rgb top);
    // Box standing on y = base (center.y ignored).
    void BoxOn(double x, double base, double z, Vec3 size, Rgb color) {
        Box({x, base + size.y / 2, z}, size, color);
    }
    // Prism with `segments` sides, bottom radius r0, top radius r1 (0 makes a cone), along
    // +y from `base`. `top` colours the upper cap.
    void Frustum(Vec3 base, double r0, double r1, double height, int segments, Rgb side, Rgb top);
    void Cylinder(Vec3 base, double r, double height, int segments, Rgb color) {
        Frustum(base, r, r, height, segments, color, color);
    }
    // Cylinder lying along x (wheels, logs).
    void CylinderX(Vec3 center, double r, double length, int segments, Rgb side, Rgb caps);
    // Low-poly sphere; `colorOf(ring, segment)` may colour faces individually.
    void Sphere(Vec3 center, double radius, int segments, int rings, Rgb color);
    template <class F>
    void SphereColored(Vec3 center, double radius, int segments, int rings, F colorOf);
    // Ellipsoid blob (tree crowns, bushes): a sphere scaled per axis.
    void Ellipsoid(Vec3 center, Vec3 radii, int segments, int rings, Rgb color);
    // Gable roof over a w (x) by d (z) rectangle at height `base`, ridge along z, rising
    // `height` above its eaves.
    void GableRoofZ(Vec3 baseCenter, double w, double d, double height, Rgb roof, Rgb gable);
    // Hip roof: a pyramid when ridge = 0, ridge along x otherwise.
    void HipRoof(Vec3 baseCenter, double w, double d, double height, double ridge, Rgb roof);

    const MeshData& data() const { return data_; }
    size_t TriangleCount() const { return data_.indices.size() / 3; }

private:
    Vec3 Place(Vec3 p) const { return RotateY(p, yaw_) + offset_; }
    void AddPlacedFace(const std::vector<Vec3>& placed, Rgb color, Vec3 insidePlaced);
    void SphereImpl(Vec3 center, Vec3 radii, int segments, int rings, const Rgb* single,
                    Rgb (*fn)(void*, int, int), void* ctx);

    MeshData data_;
    Vec3 offset_;
    double yaw_ = 0;
};

template <class F>
void MeshBuilder::SphereColored(Vec3 center, double radius, int segments, int rings, F colorOf) {
    SphereImpl(
        center, {radius, radius, radius}, segments, rings, nullptr,
        [](void* ctx, int ring, int seg) { return (*static_cast<F*>(ctx))(ring, seg); }, &colorOf);
}

}  // namespace towngen
