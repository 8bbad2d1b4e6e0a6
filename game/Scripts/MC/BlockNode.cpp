#include "game/Scripts/MC/BlockNode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <string>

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

// "_Sin" and "_Cos" of a texture rotation: the angle (rotate x pi) x 0.5 in single precision,
// its sine and cosine truncated toward zero, which turns their tiny residues into 0 (0, 1, 2, 3
// quarter turns give (0, 1), (1, 0), (0, -1), (-1, 0)). The four in use are worked out once.
struct QuarterTurn {
    int32_t sin = 0, cos = 1;

    static QuarterTurn Compute(int32_t rotate) {
        const float angle = (static_cast<float>(rotate) * std::numbers::pi_v<float>)*0.5f;
        return {static_cast<int32_t>(static_cast<float>(std::sin(static_cast<double>(angle)))),
                static_cast<int32_t>(static_cast<float>(std::cos(static_cast<double>(angle))))};
    }
    static QuarterTurn Of(int32_t rotate) {
        static const QuarterTurn table[4] = {Compute(0), Compute(1), Compute(2), Compute(3)};
        return rotate >= 0 && rotate < 4 ? table[rotate] : Compute(rotate);
    }
};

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

namespace {
// The block model's path, made once: a pool fill makes tens of thousands of nodes.
const std::string& BlockModel() {
    static const std::string path = "MC/Block";
    return path;
}
}  // namespace

BlockNode::BlockNode() : GO(ObjectPool::GetObject(BlockModel())) {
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
    static const int offsetX = engine::ShaderPropertyId::Get("_OffsetX");
    static const int offsetY = engine::ShaderPropertyId::Get("_OffsetY");
    static const int sinId = engine::ShaderPropertyId::Get("_Sin");
    static const int cosId = engine::ShaderPropertyId::Get("_Cos");
    static const int count = engine::ShaderPropertyId::Get("_Count");
    // A block renderer has no values but these five, so the shared block, which holds them
    // from the last placement, needs no refill from the renderer first.
    const QuarterTurn turn = QuarterTurn::Of(rotate);
    prop.SetFloat(offsetX, beginPixel.x);
    prop.SetFloat(offsetY, beginPixel.y);
    prop.SetInt(sinId, turn.sin);
    prop.SetInt(cosId, turn.cos);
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
    // The pool hands nodes out oldest first, so every node is used in turn over many turns:
    // an idle node keeps no cut mesh nor child list of its own (made again when needed).
    mesh.reset();
    std::vector<BlockNode*>().swap(childs);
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
    const std::array<Vector3, 4> points = Corners();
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
    // Children lie anywhere in memory: ask for all of them before deciding the first.
    for (const BlockNode* child : childs) PrefetchNode(child);
    for (BlockNode* child : childs) child->CreateMesh(c, r);
}

void BlockNode::Mark() {
    MarchingCube* ground = MarchingCube::Instance;
    ground->AddBlockNodeInNew(this);
    ground->RemoveBlockNodeInOld(this);
}

inline bool BlockNode::ClearlyApart(Vector3 c, float r) const {
    // How far the centre lies outside the square along x and z (from its low corner, the
    // first of Corners, and its high one, the third). The slack is far above the rounding of
    // the single-precision tests at these magnitudes (and of this test itself), so a cell
    // beyond it gets from them exactly what is assumed here.
    const float half = size / 2;
    const float ex = std::max(std::max((pos.x - half) - c.x, c.x - (pos.x + half)), 0.0f);
    const float ez = std::max(std::max((pos.z - half) - c.z, c.z - (pos.z + half)), 0.0f);
    const float slack = 1e-4f * (1 + std::abs(c.x) + std::abs(c.y) + std::abs(c.z) +
                                 std::abs(pos.x) + std::abs(pos.z) + size + std::abs(r));
    if (std::max(ex, ez) <= slack) return false;  // the centre is in or near the square
    const float reach = r + slack;
    return ex * ex + ez * ez + c.y * c.y > reach * reach;
}

// The three tests compare lengths; each is decided from the squared length where that is
// clear by far, and by the square root (as written) only in a narrow band around the limit,
// so the outcome is always that of the square root. r * r is exact in double.
namespace {

enum class Cmp { Below, Above, Near };

Cmp Against(float squared, float r) {
    if (!(r > 0) || !std::isfinite(r)) return Cmp::Near;
    const double limit = double{r} * double{r};
    if (double{squared} < limit * (1 - 1e-6)) return Cmp::Below;
    if (double{squared} > limit * (1 + 1e-6)) return Cmp::Above;
    return Cmp::Near;
}

// r >= sqrt(squared), as single-precision code computes it.
bool LengthAtMost(float squared, float r) {
    const Cmp cmp = Against(squared, r);
    if (cmp != Cmp::Near) return cmp == Cmp::Below;
    return r >= std::sqrt(squared);
}

// sqrt(squared) < r, likewise.
bool LengthBelow(float squared, float r) {
    const Cmp cmp = Against(squared, r);
    if (cmp != Cmp::Near) return cmp == Cmp::Below;
    return std::sqrt(squared) < r;
}

}  // namespace

bool BlockNode::PointIsInCircle(Vector3 circlePos, float circleradius, Vector3 pointPos) {
    // circleradius >= |pointPos - circlePos|
    return LengthAtMost((pointPos - circlePos).SqrMagnitude(), circleradius);
}

bool BlockNode::PointIsInLineRight(Vector3 dir, Vector3 pointDir) {
    dir.y = 0;
    pointDir.y = 0;
    const Vector3 n = Vector3::Cross(dir, Vector3::Up());
    const float product = pointDir.SqrMagnitude() * n.SqrMagnitude();
    // q = sqrt(product) < 1e-15 only for a product this small: no angle, 0 degrees.
    if (product < 1e-28f && std::sqrt(product) < 1e-15f) return false;
    const float dot = Vector3::Dot(pointDir, n);
    if (dot <= 0) return true;  // cosine <= 0: at least 90 degrees
    const float cosine = std::clamp(dot / std::sqrt(product), -1.0f, 1.0f);
    // angle = acos(cosine) * 57.29578 >= 90, without the arc cosine.
    return cosine <= RightAngleCosine();
}

bool BlockNode::LineIntersectCircle(Vector3 linePointOne, Vector3 linePointTwo, Vector3 circlePos,
                                    float circleRadius) {
    const Vector3 d = linePointTwo - linePointOne;
    const float length = d.Magnitude();
    const float t = (Vector3::Dot(d, circlePos - linePointOne) / length) / length;
    if (!(t > 0 && t < 1)) return false;
    const Vector3 foot = linePointOne + t * d;
    return LengthBelow((circlePos - foot).SqrMagnitude(), circleRadius);
}

void BlockNode::Temp() {
    const std::array<Vector3, 4> points = Corners();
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
    // From the object heap: a turn's end gives thousands of these back in a row, which in the
    // C heap would merge into large free chunks and set off its sweep of the small ones.
    if (!mesh) mesh = std::allocate_shared<Mesh>(engine::ObjectAllocator<Mesh>{});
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
    // A cut that comes out as the last one keeps the mesh, and so its collision shape, as is
    // (the texture coordinates follow from the points and the cell's size).
    bool same = SameValues(own.vertices(), vertices) && own.triangles() == triangles;
    if (same) {
        FillUV(vertices);
        same = SameValues(own.uv(), uv);
    }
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
    // The factor first: a corner exactly on the circle (d2 == big) gives exactly 1, so the
    // crossing is that corner itself and the duplicate check drops it when it comes again.
    const float t = (big - d1) / (d2 - d1);
    return pos1 + (pos2 - pos1) * t;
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
    if (shown_ == m.get()) return;
    shown_ = m.get();
    mf->SetSharedMesh(m);
    mc->SetSharedMesh(m.get());
}

// -- Refinement ------------------------------------------------------------------------------

void BlockNode::CreateChild(int32_t targetLayer) {
    for (size_t part = 0; CreateChildPart(targetLayer, part); ++part) {
    }
}

namespace {
// The parts a node of `level` split down to `targetLayer` has, `depth` levels down (a node
// that is not split is one part).
size_t PartCount(const std::array<float, MarchingCube::kLevels>& uvSize, size_t level,
                 int32_t targetLayer, int32_t depth) {
    if (depth <= 0 || targetLayer < 2 || level >= uvSize.size() - 1) return 1;
    const auto n = static_cast<size_t>(uvSize[level] / uvSize[level + 1]);
    return n * n * PartCount(uvSize, level + 1, targetLayer - 1, depth - 1);
}
}  // namespace

bool BlockNode::CreateChildPart(int32_t targetLayer, size_t part, int32_t depth) {
    if (targetLayer == -1) targetLayer = childLayerCount;
    if (targetLayer < 2) return false;
    MarchingCube* ground = MarchingCube::Instance;
    const auto& uvSize = ground->uvSize;
    const auto level = static_cast<size_t>(blockLayerIndex);
    if (level >= uvSize.size() - 1) return false;  // level 6 is never split
    const int32_t n = static_cast<int32_t>(uvSize[level] / uvSize[level + 1]);
    const size_t perChild = PartCount(uvSize, level + 1, targetLayer - 1, depth - 1);
    const size_t c = part / perChild, sub = part % perChild;
    if (c >= static_cast<size_t>(n * n)) return false;
    if (sub == 0 && c == childs.size()) {
        // Not split before: the child is made with its first part.
        if (c == 0) childs.reserve(static_cast<size_t>(n * n));
        const int32_t i = static_cast<int32_t>(c) / n, j = static_cast<int32_t>(c) % n;
        const float childSize = ground->blockSize[level + 1];
        const float childSpan = uvSize[level + 1];
        const float a = 0.5f - 1.0f / static_cast<float>(2 * n);
        BlockNode* child = ground->GetBlockNode();
        const float fi = static_cast<float>(i), fj = static_cast<float>(j);
        child->SetData(
            Vector3(pos.x - a * size + fi * childSize, pos.y, pos.z - a * size + fj * childSize),
            blockLayerIndex + 1,
            Vector2(beginPixel.x + fi * childSpan, beginPixel.y + fj * childSpan), rotate,
            targetLayer - 1);
        childs.push_back(child);
    }
    if (c >= childs.size()) return false;  // the parts come in order
    if (depth > 1)
        childs[c]->CreateChildPart(targetLayer - 1, sub, depth - 1);
    else
        childs[c]->CreateChild(targetLayer - 1);
    return true;
}

void BlockNode::GameEnd() {
    for (BlockNode* child : childs) child->GameEnd();
    if (blockLayerIndex >= 2) childs.clear();
    if (blockLayerIndex >= 3) Destroy();
}

}  // namespace game
