/*
 * Builds the built-in meshes in code and hands out one shared copy per name. Find looks in a cache
 * and on a miss runs a Make function, which collects vertices and triangles in a PrimitiveBuilder
 * and copies them into a Mesh. Vertices must be added before the triangles that use them, since
 * the winding test reads their positions. Users share the result, so editing a returned mesh
 * changes it for all of them.
 */
#include "engine/render/Primitives.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Parallel arrays: v, n and uv grow together in Add, so one index addresses all three; t holds
// three indices per triangle.
struct PrimitiveBuilder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> t;

    uint32_t Add(Vector3 p, Vector3 normal, Vector2 coord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(coord);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // A triangle wound so that it faces `outward`.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
        // A negative dot product means the cross product points inward; swapping two corners
        // reverses it. Callers may thus pass corners in either order, as long as `outward` is
        // roughly right.
        if (Vector3::Dot(Vector3::Cross(v[b] - v[a], v[c] - v[a]), outward) < 0) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // A flat square facing `normal`, with `up` its upward edge direction, `size` its sides.
    void Face(Vector3 center, Vector3 normal, Vector3 up, Vector2 size) {
        // For the quad, normal -z and up +y give right +x, so u grows to the right as seen from
        // the front.
        Vector3 right = Vector3::Cross(normal, up);
        Vector3 r = right * (size.x * 0.5f), u = up * (size.y * 0.5f);
        uint32_t tl = Add(center - r + u, normal, {0, 1});
        uint32_t tr = Add(center + r + u, normal, {1, 1});
        uint32_t br = Add(center + r - u, normal, {1, 0});
        uint32_t bl = Add(center - r - u, normal, {0, 0});
        Triangle(tl, tr, br, normal);
        Triangle(tl, br, bl, normal);
    }
    std::shared_ptr<Mesh> Make(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(v);
        mesh->SetNormals(n);
        mesh->SetUV(uv);
        mesh->SetTriangles(t);
        return mesh;
    }
};

std::shared_ptr<Mesh> MakeCube() {
    PrimitiveBuilder b;
    const Vector3 normals[6] = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                                Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
    for (Vector3 nrm : normals) {
        // The up direction must not be parallel to the normal, or the cross product in Face would
        // be zero; the top and bottom faces therefore use Forward.
        Vector3 up = std::fabs(nrm.y) > 0.5f ? Vector3::Forward() : Vector3::Up();
        b.Face(nrm * 0.5f, nrm, up, {1, 1});
    }
    return b.Make("Cube");
}

std::shared_ptr<Mesh> MakeQuad() {
    PrimitiveBuilder b;
    b.Face(Vector3::Zero(), Vector3::Back(), Vector3::Up(), {1, 1});
    return b.Make("Quad");
}

std::shared_ptr<Mesh> MakePlane() {
    PrimitiveBuilder b;
    constexpr int kCells = 10;
    // 11 x 11 vertices for 10 x 10 squares, shifted by 5 to centre the plane; UVs run from 0 to 1
    // across the whole of it.
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            b.Add({x - 5.0f, 0, z - 5.0f}, Vector3::Up(), {x / 10.0f, z / 10.0f});
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            // A row is 11 vertices long: the square at x 3, z 2 starts at index 25, and its far
            // corners are 36 and 37.
            uint32_t i = static_cast<uint32_t>(z * (kCells + 1) + x);
            b.Triangle(i, i + kCells + 1, i + kCells + 2, Vector3::Up());
            b.Triangle(i, i + kCells + 2, i + 1, Vector3::Up());
        }
    return b.Make("Plane");
}

std::shared_ptr<Mesh> MakeSphere() {
    PrimitiveBuilder b;
    constexpr int kLon = 24, kLat = 16;
    for (int lat = 0; lat <= kLat; ++lat) {
        float theta = Mathf::PI * lat / kLat;
        // The last column repeats the first position with u = 1; sharing column 0 instead would
        // squeeze the whole texture backwards into the final strip.
        for (int lon = 0; lon <= kLon; ++lon) {
            float phi = 2 * Mathf::PI * lon / kLon;
            Vector3 dir(std::sin(theta) * std::cos(phi), std::cos(theta),
                        std::sin(theta) * std::sin(phi));
            b.Add(dir * 0.5f, dir,
                  {static_cast<float>(lon) / kLon, 1.0f - static_cast<float>(lat) / kLat});
        }
    }
    for (int lat = 0; lat < kLat; ++lat)
        for (int lon = 0; lon < kLon; ++lon) {
            uint32_t a = static_cast<uint32_t>(lat * (kLon + 1) + lon), c = a + kLon + 1;
            // The sphere is centred on the origin, so the midpoint of two opposite corners gives
            // the outward direction of the cell.
            Vector3 out = (b.v[a] + b.v[c + 1]).Normalized();
            // At a pole a whole row of vertices falls on one point, so one triangle of each cell
            // there has no area and is left out: the first in the top row, the second in the
            // bottom row.
            if (lat != 0) b.Triangle(a, a + 1, c + 1, out);
            if (lat != kLat - 1) b.Triangle(a, c + 1, c, out);
        }
    return b.Make("Sphere");
}

// `kSides` around; "CylinderSmooth" (96) for round things seen large, such as the hole.
std::shared_ptr<Mesh> MakeCylinder(int kSides, const char* name) {
    PrimitiveBuilder b;
    for (int i = 0; i <= kSides; ++i) {
        float phi = 2 * Mathf::PI * i / kSides;
        Vector3 dir(std::cos(phi), 0, std::sin(phi));
        float u = static_cast<float>(i) / kSides;
        // Bottom and top vertices alternate, so side i starts at index 2 * i: a is bottom, a + 1
        // top, a + 2 and a + 3 the next pair.
        b.Add(dir * 0.5f + Vector3(0, -1, 0), dir, {u, 0});
        b.Add(dir * 0.5f + Vector3(0, 1, 0), dir, {u, 1});
    }
    for (int i = 0; i < kSides; ++i) {
        uint32_t a = static_cast<uint32_t>(2 * i);
        // The half step aims at the middle of the side, between its two edges.
        float phi = 2 * Mathf::PI * (i + 0.5f) / kSides;
        Vector3 out(std::cos(phi), 0, std::sin(phi));
        b.Triangle(a, a + 1, a + 3, out);
        b.Triangle(a, a + 3, a + 2, out);
    }
    // The caps get vertices of their own because their normals point along y; sharing the rim with
    // the side would smooth the edge away. With 24 sides that makes 50 side vertices and 26 per
    // cap.
    for (float y : {-1.0f, 1.0f}) {
        Vector3 normal(0, y, 0);
        uint32_t center = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(b.v.size());
        for (int i = 0; i <= kSides; ++i) {
            float phi = 2 * Mathf::PI * i / kSides;
            b.Add({std::cos(phi) * 0.5f, y, std::sin(phi) * 0.5f}, normal,
                  {0.5f + std::cos(phi) * 0.5f, 0.5f + std::sin(phi) * 0.5f});
        }
        for (int i = 0; i < kSides; ++i) b.Triangle(center, first + i, first + i + 1, normal);
    }
    return b.Make(name);
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Find(std::string_view name) {
    // Never destroyed: cached resources hold engine Objects, whose slot table may be gone
    // by the time static destructors run.
    static auto& cache = *new std::map<std::string, std::shared_ptr<Mesh>, std::less<>>();
    // The transparent comparator std::less<> allows this lookup by string_view without building a
    // string.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> mesh;
    if (name == "Cube")
        mesh = MakeCube();
    else if (name == "Quad")
        mesh = MakeQuad();
    else if (name == "Plane")
        mesh = MakePlane();
    else if (name == "Sphere")
        mesh = MakeSphere();
    else if (name == "Cylinder")
        mesh = MakeCylinder(24, "Cylinder");
    else if (name == "CylinderSmooth")
        mesh = MakeCylinder(96, "CylinderSmooth");
    else
        return nullptr;
    // Reached for known names only, so a wrong name leaves no null entry behind.
    cache.emplace(std::string(name), mesh);
    return mesh;
}

}  // namespace engine
