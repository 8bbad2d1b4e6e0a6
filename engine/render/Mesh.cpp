/*
 * Holds triangle geometry on the CPU and raises a version number on changes, which tells the
 * renderer to upload again. A setter replaces one whole array; setting positions also recomputes
 * the box, but normals, UVs and colours stay as they were, so a caller that changes the vertex
 * count must set those again.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

Mesh::~Mesh() { GpuReleaseQueue::Release(GpuKind::Mesh, gpu_); }

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    uv_.clear();
    normals_.clear();
    colors_.clear();
    bounds_ = {};
    Touch();
}

void Mesh::SetVertices(const Vector3* data, size_t count) {
    vertices_.assign(data, data + count);
    RecalculateBounds();
    Touch();
}

void Mesh::SetTriangles(const uint32_t* data, size_t count) {
    triangles_.assign(data, data + count);
    Touch();
}

void Mesh::SetUV(const Vector2* data, size_t count) {
    uv_.assign(data, data + count);
    Touch();
}

void Mesh::SetNormals(const std::vector<Vector3>& n) {
    normals_ = n;
    Touch();
}

void Mesh::SetColors(const std::vector<Color>& c) {
    colors_ = c;
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex, not zero: a mesh spanning x 5 to 7 would otherwise get a box
    // reaching back to 0.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
        hi = Vector3(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
    }
    bounds_ = {lo, hi};
}

void Mesh::RecalculateNormals() {
    // Per-vertex normals averaged over the faces that use the vertex; a model meant to look
    // flat has its vertices split per face already.
    normals_.assign(vertices_.size(), Vector3::Zero());
    // Adding on the left avoids unsigned wrap on short lists; 7 indices give two triangles and the
    // leftover is ignored.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // Left unnormalized on purpose of the sum: its length is twice the triangle's area, so
        // large faces weigh more in the average.
        Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] = normals_[a] + n;
        normals_[b] = normals_[b] + n;
        normals_[c] = normals_[c] + n;
    }
    for (Vector3& n : normals_) n = n.Normalized();
    Touch();
}

}  // namespace engine
