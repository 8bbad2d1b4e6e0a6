#pragma once
// Mesh: triangle geometry built at run time or loaded from a model file, shared by
// renderers (MeshFilter) and collision (MeshCollider). CPU-side data; the renderer uploads
// it when `Version()` has moved on since its last upload.
//
// Clear() keeps the capacity of every array, so a mesh that is cleared and refilled every
// frame (a ground cell) does not allocate once it has reached its largest size.
//
// Meshes are shared through std::shared_ptr (MeshFilter, model resources, built-in
// primitives); a copy is a new mesh with the same contents and no GPU data of its own.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/GpuHandle.h"

namespace engine {

struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

class Mesh : public Object {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    Mesh(const Mesh& other) = default;
    ~Mesh() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Drops the contents, keeps the allocations.
    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }  // 3 indices each
    const std::vector<Vector2>& uv() const { return uv_; }                 // empty or one per vertex
    const std::vector<Vector3>& normals() const { return normals_; }       // empty or one per vertex
    const std::vector<Color>& colors() const { return colors_; }           // empty or one per vertex

    void SetVertices(const Vector3* data, size_t count);
    void SetVertices(const std::vector<Vector3>& v) { SetVertices(v.data(), v.size()); }
    void SetTriangles(const uint32_t* data, size_t count);
    void SetTriangles(const std::vector<uint32_t>& t) { SetTriangles(t.data(), t.size()); }
    void SetUV(const Vector2* data, size_t count);
    void SetUV(const std::vector<Vector2>& v) { SetUV(v.data(), v.size()); }
    void SetNormals(const std::vector<Vector3>& n);
    void SetColors(const std::vector<Color>& c);
    // Flat normals from the triangles (low-poly look): not shared across faces.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    size_t VertexCount() const { return vertices_.size(); }
    size_t TriangleCount() const { return triangles_.size() / 3; }
    // Moves on with every change of the contents.
    uint32_t Version() const { return version_; }
    // The renderer's upload of this mesh (see GpuHandle.h).
    GpuHandle& gpu() const { return gpu_; }

private:
    void Touch() { ++version_; }

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> triangles_;
    std::vector<Vector2> uv_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    Bounds bounds_;
    uint32_t version_ = 1;
    mutable GpuHandle gpu_;
};

}  // namespace engine
