/*
 * Turns simple solids into flat-shaded triangle lists by cutting each one into convex polygons.
 * The shape methods work in the model's own frame and pass each polygon to Face with a point
 * inside the solid. Face applies the current placement to both, and AddPlacedFace uses the inside
 * point to turn the polygon outward before appending it to data_. The placement is read as each
 * face is added, so it must be set before the shape it is meant for, and later changes leave
 * stored faces alone.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace towngen {

namespace {
// Mean of the corners; it needs at least one, since it divides by their count.
Vec3 Centroid(const std::vector<Vec3>& p) {
    Vec3 c;
    for (const Vec3& v : p) c = c + v;
    return c * (1.0 / static_cast<double>(p.size()));
}

// Newell's normal: robust for any planar polygon, whatever its first corners.
Vec3 PolygonNormal(const std::vector<Vec3>& p) {
    // The sum's length is twice the polygon's area. For (0,0,0), (1,0,0), (1,1,0) only the closing
    // edge contributes, (1 - 0) * (1 + 0) to z, giving (0, 0, 1) for an area of 0.5.
    Vec3 n;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec3& a = p[i];
        const Vec3& b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}
}  // namespace

// A mesh without vertices gives 1e30 on each axis here and -1e30 in Max, so its minimum lies above
// its maximum.
Vec3 MeshData::Min() const {
    Vec3 m{1e30, 1e30, 1e30};
    for (const Vec3& p : positions)
        m = {std::min(m.x, p.x), std::min(m.y, p.y), std::min(m.z, p.z)};
    return m;
}

Vec3 MeshData::Max() const {
    Vec3 m{-1e30, -1e30, -1e30};
    for (const Vec3& p : positions)
        m = {std::max(m.x, p.x), std::max(m.y, p.y), std::max(m.z, p.z)};
    return m;
}

void MeshBuilder::AddPlacedFace(const std::vector<Vec3>& placed, Rgb color, Vec3 insidePlaced) {
    if (placed.size() < 3) return;
    Vec3 n = PolygonNormal(placed);
    if (n.Length() < 1e-12) return;  // degenerate (a cone's collapsed top): nothing to draw
    std::vector<Vec3> poly = placed;
    // Only the sign counts, so the normal need not have unit length yet. A negative product means
    // it points toward the inside; reversing the corners and negating the normal together keeps
    // winding and lighting in agreement. An inside point in the face's own plane gives 0 and
    // leaves the caller's order.
    if (n.Dot(Centroid(poly) - insidePlaced) < 0) {
        std::reverse(poly.begin(), poly.end());
        n = -n;
    }
    n = n.Normalized();
    // Indices count from the start of the whole mesh, so this is taken before the face's corners
    // go in.
    uint32_t first = static_cast<uint32_t>(data_.positions.size());
    for (const Vec3& v : poly) {
        data_.positions.push_back(v);
        data_.normals.push_back(n);
        data_.colors.push_back(color);
    }
    // A fan from the first corner, which is why polygons must be convex: four corners with first =
    // 8 give 8, 9, 10 and 8, 10, 11.
    for (uint32_t i = 1; i + 1 < poly.size(); ++i) {
        data_.indices.push_back(first);
        data_.indices.push_back(first + i);
        data_.indices.push_back(first + i + 1);
    }
}

void MeshBuilder::Face(const std::vector<Vec3>& polygon, Rgb color, Vec3 inside) {
    std::vector<Vec3> placed;
    placed.reserve(polygon.size());
    for (const Vec3& p : polygon) placed.push_back(Place(p));
    AddPlacedFace(placed, color, Place(inside));
}

void MeshBuilder::TwoSidedFace(const std::vector<Vec3>& polygon, Rgb color) {
    std::vector<Vec3> placed;
    for (const Vec3& p : polygon) placed.push_back(Place(p));
    Vec3 n = PolygonNormal(placed).Normalized();
    Vec3 c = Centroid(placed);
    // The inside points lie on opposite sides of the panel, so the first call keeps the corner
    // order and the second reverses it. The 0.01 only picks a side; both faces stay in the same
    // plane.
    AddPlacedFace(placed, color, c - n * 0.01);
    AddPlacedFace(placed, color, c + n * 0.01);
}

void MeshBuilder::Box(Vec3 center, Vec3 size, Rgb color) {
    Box(center, size, color, color);
}

// Corners may be listed in either winding, because the box's centre settles the direction in Face.
void MeshBuilder::Box(Vec3 c, Vec3 s, Rgb sides, Rgb top) {
    double x0 = c.x - s.x / 2, x1 = c.x + s.x / 2;
    double y0 = c.y - s.y / 2, y1 = c.y + s.y / 2;
    double z0 = c.z - s.z / 2, z1 = c.z + s.z / 2;
    Face({{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}, top, c);
    Face({{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, Scale(sides, 0.8), c);
    Face({{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}}, sides, c);
    Face({{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, sides, c);
    Face({{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}}, sides, c);
    Face({{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, sides, c);
}

void MeshBuilder::Frustum(Vec3 base, double r0, double r1, double height, int segments, Rgb side,
                          Rgb top) {
    if (segments < 3) throw std::invalid_argument("a prism needs 3 sides or more");
    Vec3 inside = base + Vec3{0, height / 2, 0};
    std::vector<Vec3> bottom, upper;
    for (int i = 0; i < segments; ++i) {
        // Half a step of offset puts a flat side, not an edge, toward +z.
        double a = 2 * kPi * (i + 0.5) / segments;
        // Radii reach the corners, not the flats: with 4 sides and r0 = 1 the corners sit at 45,
        // 135, 225 and 315 degrees, and the flats are about 0.71 from the axis.
        bottom.push_back(base + Vec3{r0 * std::sin(a), 0, r0 * std::cos(a)});
        upper.push_back(base + Vec3{r1 * std::sin(a), height, r1 * std::cos(a)});
    }
    for (int i = 0; i < segments; ++i) {
        int j = (i + 1) % segments;
        // With a top radius of practically 0 the upper corners coincide, so each side is a
        // triangle and the cap is left out.
        if (r1 <= 1e-9)
            Face({bottom[i], bottom[j], upper[i]}, side, inside);
        else
            Face({bottom[i], bottom[j], upper[j], upper[i]}, side, inside);
    }
    Face(bottom, Scale(side, 0.8), inside);
    if (r1 > 1e-9) Face(upper, top, inside);
}

void MeshBuilder::CylinderX(Vec3 c, double r, double length, int segments, Rgb side, Rgb caps) {
    std::vector<Vec3> left, right;
    for (int i = 0; i < segments; ++i) {
        // The angle starts at +y, so the half step puts a flat on top and, with an even count, one
        // below. With 8 segments the cylinder reaches only about 0.92 r below its centre, which
        // matters when resting a wheel on the ground.
        double a = 2 * kPi * (i + 0.5) / segments;
        double y = r * std::cos(a), z = r * std::sin(a);
        left.push_back(c + Vec3{-length / 2, y, z});
        right.push_back(c + Vec3{length / 2, y, z});
    }
    for (int i = 0; i < segments; ++i) {
        int j = (i + 1) % segments;
        Face({left[i], left[j], right[j], right[i]}, side, c);
    }
    Face(left, caps, c);
    Face(right, caps, c);
}

// The colour comes from `single` when set, otherwise from one call of `fn` per cell, so both
// triangles of a cell share it. At least two rings are needed: with one, each triangle would have
// two corners at the same pole.
void MeshBuilder::SphereImpl(Vec3 c, Vec3 radii, int segments, int rings, const Rgb* single,
                             Rgb (*fn)(void*, int, int), void* ctx) {
    auto point = [&](int ring, int seg) {
        double theta = kPi * ring / rings;  // 0 at the top
        double phi = 2 * kPi * seg / segments;
        return c + Vec3{radii.x * std::sin(theta) * std::sin(phi), radii.y * std::cos(theta),
                        radii.z * std::sin(theta) * std::cos(phi)};
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int seg = 0; seg < segments; ++seg) {
            Rgb color = single ? *single : fn(ctx, ring, seg);
            Vec3 a = point(ring, seg), b = point(ring, seg + 1);
            Vec3 d = point(ring + 1, seg), e = point(ring + 1, seg + 1);
            // At the top pole a and b coincide, at the bottom pole d and e do, so those rings take
            // one triangle per segment. 8 segments and 4 rings make 8 + 16 + 16 + 8 = 48
            // triangles.
            if (ring == 0)
                Face({a, e, d}, color, c);
            else if (ring == rings - 1)
                Face({a, b, d}, color, c);
            else {
                // Two triangles: a sphere's quads are not planar.
                Face({a, b, e}, color, c);
                Face({a, e, d}, color, c);
            }
        }
    }
}

void MeshBuilder::Sphere(Vec3 center, double radius, int segments, int rings, Rgb color) {
    SphereImpl(center, {radius, radius, radius}, segments, rings, &color, nullptr, nullptr);
}

void MeshBuilder::Ellipsoid(Vec3 center, Vec3 radii, int segments, int rings, Rgb color) {
    SphereImpl(center, radii, segments, rings, &color, nullptr, nullptr);
}

void MeshBuilder::GableRoofZ(Vec3 b, double w, double d, double h, Rgb roof, Rgb gable) {
    double x0 = b.x - w / 2, x1 = b.x + w / 2, z0 = b.z - d / 2, z1 = b.z + d / 2;
    double y0 = b.y, y1 = b.y + h;
    // A third of the way up is above the floor and under both slopes, so it orients all five
    // faces.
    Vec3 inside{b.x, b.y + h / 3, b.z};
    Face({{x0, y0, z0}, {x0, y0, z1}, {b.x, y1, z1}, {b.x, y1, z0}}, roof, inside);
    Face({{x1, y0, z0}, {x1, y0, z1}, {b.x, y1, z1}, {b.x, y1, z0}}, Scale(roof, 0.9), inside);
    Face({{x0, y0, z0}, {x1, y0, z0}, {b.x, y1, z0}}, gable, inside);
    Face({{x0, y0, z1}, {x1, y0, z1}, {b.x, y1, z1}}, gable, inside);
    Face({{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, Scale(roof, 0.6), inside);
}

void MeshBuilder::HipRoof(Vec3 b, double w, double d, double h, double ridge, Rgb roof) {
    double x0 = b.x - w / 2, x1 = b.x + w / 2, z0 = b.z - d / 2, z1 = b.z + d / 2;
    double y0 = b.y, y1 = b.y + h;
    Vec3 inside{b.x, b.y + h / 3, b.z};
    // w = 10 and ridge = 4 put the ridge ends 2 either side of the centre, so the end slopes run
    // in by 3.
    Vec3 ra{b.x - ridge / 2, y1, b.z}, rb{b.x + ridge / 2, y1, b.z};
    Vec3 c00{x0, y0, z0}, c10{x1, y0, z0}, c11{x1, y0, z1}, c01{x0, y0, z1};
    // Without a ridge ra and rb are one point, and all four slopes become triangles.
    if (ridge <= 1e-9) {
        Face({c00, c10, ra}, roof, inside);
        Face({c10, c11, ra}, Scale(roof, 0.9), inside);
        Face({c11, c01, ra}, roof, inside);
        Face({c01, c00, ra}, Scale(roof, 0.9), inside);
    } else {
        Face({c00, c10, rb, ra}, roof, inside);
        Face({c11, c01, ra, rb}, roof, inside);
        Face({c10, c11, rb}, Scale(roof, 0.9), inside);
        Face({c01, c00, ra}, Scale(roof, 0.9), inside);
    }
    Face({c00, c10, c11, c01}, Scale(roof, 0.6), inside);
}

}  // namespace towngen
