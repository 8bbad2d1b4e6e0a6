#include "game/Scripts/MC/BlockNode.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"

namespace game {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

template <class T>
std::vector<T> Reserved(size_t capacity) {
    std::vector<T> v;
    v.reserve(capacity);
    return v;
}

// The side test's angle in degrees, as single-precision code computes it.
float SideAngle(float cosine) {
    return static_cast<float>(std::acos(static_cast<double>(cosine))) * 57.29578f;
}

// Bit-for-bit equal contents (the engine's vector == is approximate).
bool SameValues(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const Vector3& p, const Vector3& q) { return p.x == q.x && p.y == q.y && p.z == q.z; });
}
bool SameValues(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Vector2& p, const Vector2& q) { return p.x == q.x && p.y == q.y; });
}

}  // namespace

// At most six points and four triangles; the capacities are never exceeded.
std::vector<Vector3> BlockNode::vertices = Reserved<Vector3>(10);
std::vector<uint32_t> BlockNode::triangles = Reserved<uint32_t>(12);
std::vector<Vector2> BlockNode::uv = Reserved<Vector2>(10);

float BlockNode::RightAngleCosine() {
    // The angle falls as the cosine grows, so the cosines that give at least 90 degrees are
    // exactly those up to one float; find it by bisection over the bit patterns of [0, 1].
    static const float threshold = [] {
        uint32_t lo = std::bit_cast<uint32_t>(0.0f), hi = std::bit_cast<uint32_t>(1.0f);
        while (hi - lo > 1) {
            uint32_t mid = lo + (hi - lo) / 2;
            if (SideAngle(std::bit_cast<float>(mid)) >= 90.0f)
                lo = mid;
            else
                hi = mid;
        }
        return std::bit_cast<float>(lo);
    }();
    return threshold;
}

engine::MaterialPropertyBlock BlockNode::prop;

BlockNode::BlockNode() : GO(ObjectPool::GetObject("MC/Block", "")) {
    mf = GO->GetComponent<engine::MeshFilter>();
    mc = GO->GetComponent<engine::MeshCollider>();
    renderer = GO->GetComponent<engine::MeshRenderer>();
}

BlockNode::~BlockNode() = default;

void BlockNode::SetData(Vector3 newPos, int32_t layerIndex, Vector2 newBeginPixel,
                        int32_t newRotate, int32_t childLayer) {
    pos = newPos;
    blockLayerIndex = layerIndex;
    beginPixel = newBeginPixel;
    rotate = newRotate;
    childLayerCount = childLayer;
    MarchingCube* ground = MarchingCube::Instance;
    size = ground->blockSize[static_cast<size_t>(blockLayerIndex)];
    GO->transform()->SetPosition(pos);
    const float half = size / 2;
    points[0] = Vector3(pos.x - half, 0, pos.z - half);
    points[1] = Vector3(pos.x - half, 0, pos.z + half);
    points[2] = Vector3(pos.x + half, 0, pos.z + half);
    points[3] = Vector3(pos.x + half, 0, pos.z - half);
    // The angle in single precision; truncating its sine and cosine turns their tiny residues
    // into 0, so the four quarter turns give exactly 0, 1 and -1.
    const float angle = (static_cast<float>(rotate) * std::numbers::pi_v<float>)*0.5f;
    static const int offsetX = engine::ShaderPropertyId::Get("_OffsetX");
    static const int offsetY = engine::ShaderPropertyId::Get("_OffsetY");
    static const int sinId = engine::ShaderPropertyId::Get("_Sin");
    static const int cosId = engine::ShaderPropertyId::Get("_Cos");
    static const int count = engine::ShaderPropertyId::Get("_Count");
    renderer->GetPropertyBlock(prop);
    prop.SetFloat(offsetX, beginPixel.x);
    prop.SetFloat(offsetY, beginPixel.y);
    prop.SetInt(sinId,
                static_cast<int32_t>(static_cast<float>(std::sin(static_cast<double>(angle)))));
    prop.SetInt(cosId,
                static_cast<int32_t>(static_cast<float>(std::cos(static_cast<double>(angle)))));
    prop.SetFloat(count, ground->uvSize[static_cast<size_t>(blockLayerIndex)]);
    renderer->SetPropertyBlock(prop);
}

void BlockNode::TopShow() {
    SetShareMesh(LevelTemplate());
}

const std::shared_ptr<Mesh>& BlockNode::LevelTemplate() const {
    return MarchingCube::Instance->originMeshs[static_cast<size_t>(blockLayerIndex)];
}

void BlockNode::ClearShareMesh() {
    SetShareMesh(nullptr);
}

void BlockNode::ChildNullMesh() {
    ClearShareMesh();
    for (BlockNode* child : childs) child->ChildNullMesh();
}

void BlockNode::Destroy() {
    ClearShareMesh();
    GO->transform()->SetParent(nullptr, true);
    MarchingCube::Instance->SetBlockNode(this);
}

void BlockNode::CreateMesh(Vector3 c, float r) {
    if (ClearlyApart(c, r)) {
        // No corner inside, no edge crossed, centre outside: the full template.
        pointsIsInCircle = {false, false, false, false};
        SetShareMesh(LevelTemplate());
        Mark();
        return;
    }
    int inside = 0;
    for (size_t k = 0; k < 4; ++k) {
        pointsIsInCircle[k] = PointIsInCircle(c, r, points[k]);
        inside += pointsIsInCircle[k] ? 1 : 0;
    }
    if (inside == 4) {  // the cell lies inside the hole
        ClearShareMesh();
        return;
    }
    const bool hasChildren = !childs.empty();
    // A hole up to four cell edges wide is handed to the children; a larger one is cut here.
    const bool handDown = hasChildren && 4 * size >= r;
    if (inside > 0) {
        if (handDown) {
            Descend(c, r);
        } else {
            Temp();
            Mark();
        }
        return;
    }
    // No corner inside. The tests have no side effects, so each is made only when needed.
    bool centreInCell = true;
    for (size_t k = 0; k < 4 && centreInCell; ++k) {
        const Vector3& from = points[k];
        const Vector3& to = points[(k + 1) % 4];
        centreInCell = PointIsInLineRight(to - from, c - from);
    }
    if (centreInCell) {  // the whole hole may lie in this cell
        if (hasChildren) Descend(c, r);
        return;
    }
    bool crossed = false;
    for (size_t k = 0; k < 4 && !crossed; ++k)
        crossed = LineIntersectCircle(points[(k + 1) % 4], points[k], c, r);
    if (crossed) {
        if (handDown) {
            Descend(c, r);
        } else {
            Temp();  // no corner inside: the full square, as the cell's own mesh
            Mark();
        }
        return;
    }
    SetShareMesh(LevelTemplate());
    Mark();
}

void BlockNode::Descend(Vector3 c, float r) {
    ClearShareMesh();
    for (BlockNode* child : childs) child->CreateMesh(c, r);
}

void BlockNode::Mark() {
    MarchingCube* ground = MarchingCube::Instance;
    ground->AddBlockNodeInNew(this);
    ground->RemoveBlockNodeInOld(this);
}

bool BlockNode::ClearlyApart(Vector3 c, float r) const {
    // Distances in double from the square (points[0] is its low corner, points[2] its high
    // one) to the centre. The slack is far above the rounding of the single-precision tests
    // at these magnitudes, so a cell beyond it gets from them exactly what is assumed here.
    const double cx = c.x, cy = c.y, cz = c.z;
    const double ex = std::max({double{points[0].x} - cx, cx - double{points[2].x}, 0.0});
    const double ez = std::max({double{points[0].z} - cz, cz - double{points[2].z}, 0.0});
    const double slack =
        1e-4 * (1.0 + std::abs(cx) + std::abs(cy) + std::abs(cz) + std::abs(double{pos.x}) +
                std::abs(double{pos.z}) + double{size} + std::abs(double{r}));
    if (std::max(ex, ez) <= slack) return false;  // the centre is in or near the square
    const double reach = double{r} + slack;
    return ex * ex + ez * ez + cy * cy > reach * reach;
}

bool BlockNode::PointIsInCircle(Vector3 circlePos, float circleradius, Vector3 pointPos) {
    return circleradius >= Vector3::Distance(pointPos, circlePos);
}

bool BlockNode::PointIsInLineRight(Vector3 dir, Vector3 pointDir) {
    dir.y = 0;
    pointDir.y = 0;
    const Vector3 n = Vector3::Cross(dir, Vector3::Up());
    const float q = std::sqrt(pointDir.SqrMagnitude() * n.SqrMagnitude());
    if (q < 1e-15f) return false;  // no angle: 0 degrees
    const float cosine = std::clamp(Vector3::Dot(pointDir, n) / q, -1.0f, 1.0f);
    // angle = acos(cosine) * 57.29578 >= 90, without the arc cosine.
    return cosine <= RightAngleCosine();
}

bool BlockNode::LineIntersectCircle(Vector3 linePointOne, Vector3 linePointTwo, Vector3 circlePos,
                                    float circleRadius) {
    const Vector3 d = linePointTwo - linePointOne;
    const float length = d.Magnitude();
    const float t = (Vector3::Dot(d, circlePos - linePointOne) / length) / length;
    const Vector3 foot = linePointOne + t * d;
    return (circlePos - foot).Magnitude() < circleRadius && t > 0 && t < 1;
}

void BlockNode::Temp() {
    vertices.clear();
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t j = Index(i + 1, 4);
        const Vector3& corner = points[static_cast<size_t>(i)];
        const Vector3& next = points[static_cast<size_t>(j)];
        const bool nextInside = pointsIsInCircle[static_cast<size_t>(j)];
        if (pointsIsInCircle[static_cast<size_t>(i)]) {
            if (!nextInside) AddInVertices(PointsLocalPos(LerpPos(next, corner)));
        } else {
            AddInVertices(PointsLocalPos(corner));
            if (nextInside) AddInVertices(PointsLocalPos(LerpPos(corner, next)));
        }
    }
    triangles.clear();
    if (!mesh) mesh = std::make_shared<Mesh>();
    Mesh& own = *mesh;
    if (vertices.size() < 3) {
        // The own mesh is left empty and the shown one stays as it is (when that is the own
        // mesh, drawing and collision follow its now empty contents).
        if (!own.vertices().empty() || !own.triangles().empty()) own.Clear();
        return;
    }
    // A fan around the last point (the polygon is convex).
    const uint32_t hub = static_cast<uint32_t>(vertices.size() - 1);
    for (uint32_t i = 0; i + 2 < vertices.size(); ++i) {
        triangles.push_back(hub);
        triangles.push_back(i);
        triangles.push_back(i + 1);
    }
    FillUV(vertices);
    // A cut that comes out as the last one keeps the mesh, and so its collision shape, as is.
    const bool same = own.triangles() == triangles && SameValues(own.vertices(), vertices) &&
                      SameValues(own.uv(), uv);
    if (!same) {
        own.Clear();
        own.SetVertices(vertices);
        own.SetTriangles(triangles);
        SetUV(own, vertices);
    }
    SetShareMesh(mesh);
}

Vector3 BlockNode::LerpPos(Vector3 pos1, Vector3 pos2) const {
    // Linear in the distance to the hole's centre along the edge, as marching squares places
    // it; not the exact meeting point with the circle. pos1 is outside, pos2 inside.
    const MarchingCube* ground = MarchingCube::Instance;
    const Vector3 centre = ground->playerController->transform()->position();
    const float big = ground->radius;
    const float d1 = Vector3::Distance(centre, pos1);
    const float d2 = Vector3::Distance(centre, pos2);
    return pos1 + ((pos2 - pos1) * (big - d1)) / (d2 - d1);
}

void BlockNode::AddInVertices(Vector3 localPos) {
    for (const Vector3& v : vertices)
        if (v.x == localPos.x && v.z == localPos.z) return;
    vertices.push_back(localPos);
}

void BlockNode::SetUV(Mesh& target, const std::vector<Vector3>& verts) {
    FillUV(verts);
    target.SetUV(uv);
}

void BlockNode::FillUV(const std::vector<Vector3>& verts) {
    uv.clear();
    const float half = size / 2;
    for (const Vector3& v : verts) uv.emplace_back((v.x + half) / size, (v.z + half) / size);
}

int32_t BlockNode::Index(int32_t index, int32_t length) {
    if (index < 0) return length + index % length;
    if (index >= length) return index % length;
    return index;
}

void BlockNode::SetShareMesh(const std::shared_ptr<Mesh>& m) {
    if (mf->mesh() == m.get()) return;
    mf->SetSharedMesh(m);
    mc->SetSharedMesh(m.get());
}

// -- Refinement ------------------------------------------------------------------------------

void BlockNode::CreateChild(int32_t targetLayer) {
    if (targetLayer == -1) targetLayer = childLayerCount;
    if (targetLayer < 2) return;
    MarchingCube* ground = MarchingCube::Instance;
    const auto& uvSize = ground->uvSize;
    const auto level = static_cast<size_t>(blockLayerIndex);
    if (level >= uvSize.size() - 1) return;  // level 6 is never split
    if (!childs.empty()) {
        for (BlockNode* child : childs) child->CreateChild(targetLayer - 1);
        return;
    }
    const int32_t n = static_cast<int32_t>(uvSize[level] / uvSize[level + 1]);
    childs.clear();
    childs.reserve(static_cast<size_t>(n * n));
    const float childSize = ground->blockSize[level + 1];
    const float childSpan = uvSize[level + 1];
    const float a = 0.5f - 1.0f / static_cast<float>(2 * n);
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            BlockNode* child = ground->GetBlockNode();
            const float fi = static_cast<float>(i), fj = static_cast<float>(j);
            child->SetData(Vector3(pos.x - a * size + fi * childSize, pos.y,
                                   pos.z - a * size + fj * childSize),
                           blockLayerIndex + 1,
                           Vector2(beginPixel.x + fi * childSpan, beginPixel.y + fj * childSpan),
                           rotate, targetLayer - 1);
            childs.push_back(child);
            child->CreateChild(targetLayer - 1);
        }
    }
}

void BlockNode::GameEnd() {
    for (BlockNode* child : childs) child->GameEnd();
    if (blockLayerIndex >= 2) childs.clear();
    if (blockLayerIndex >= 3) Destroy();
}

}  // namespace game
