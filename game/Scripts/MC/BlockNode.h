#pragma once
// BlockNode: one square cell of the ground. It wraps one block scene object ("MC/Block": a
// mesh filter, a mesh collider and a renderer) and decides on every rebuild of the ground what
// the cell shows against the hole: its level's full-square template, a mesh of its own with the
// circle of the hole cut away (a marching-squares cut of the square), nothing, or nothing while
// its children do the work. The mesh it shows is also its collision mesh.
//
// Cost model (the ground rebuild is the game's hot path):
// - Nodes are made once, by the ground manager's pool or by the area preview, and never freed;
//   the manager owns them all (MarchingCube::MakeBlockNode).
// - A node that was never cut owns no mesh; the cut polygon is built in scratch lists shared by
//   every node, so a rebuild allocates nothing once the cut meshes have reached their size.
// - Showing the mesh a cell already shows, with the same contents, touches no component; a cut
//   that comes out as the previous one leaves the mesh (and so the collision shape) untouched.
// - A cell clearly away from the hole is decided by one bounds test (see CreateMesh), with the
//   same outcome the full corner, side and crossing tests give; those tests decide from
//   squared lengths where that is clear by far, with the outcome of the square roots.
// - A cell asks for its children's memory before deciding the first of them (they lie
//   anywhere in memory).
//
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class MarchingCube;

class BlockNode {
public:
    // The block scene object, taken from the object pool when the node is made; kept for the
    // node's life (a scene object: owned by the scene).
    engine::GameObject* GO = nullptr;
    engine::Vector3 pos;                     // world position of the cell's centre
    int32_t blockLayerIndex = 0;             // level 0 (20 units) .. 6 (0.15625 units)
    float size = 0;                          // edge length, world units
    engine::Vector2 beginPixel;              // where the cell starts in the ground texture, pixels
    int32_t rotate = 0;                      // texture rotation, quarter turns
    std::array<bool, 4> pointsIsInCircle{};  // per corner (see Corners), at the last decision
    int32_t childLayerCount = 0;             // refinement depth given when the node was placed
    engine::MeshFilter* mf = nullptr;        // what the cell shows (components of GO)
    engine::MeshCollider* mc = nullptr;      // what the cell collides with
    // The cell's own mesh for cut shapes; made at the first cut and reused from then on.
    std::shared_ptr<engine::Mesh> mesh;
    engine::MeshRenderer* renderer = nullptr;  // draws with the shared ground material
    // The cell's children once it has been split (CreateChild); empty otherwise, and empty
    // again for a node back in the pool.
    std::vector<BlockNode*> childs;
    // The cell's shader values on top of the shared ground material, applied to `renderer`:
    // "_OffsetX", "_OffsetY" (texture start, pixels), "_Sin", "_Cos" (the quarter turn) and
    // "_Count" (the cell's span in pixels). The renderer keeps its own copy, so this block is
    // one scratch block shared by every node (main thread only).
    static engine::MaterialPropertyBlock prop;

    // Takes a block scene object from the object pool. The node is neither placed nor shown.
    BlockNode();
    ~BlockNode();
    BlockNode(const BlockNode&) = delete;
    BlockNode& operator=(const BlockNode&) = delete;

    // Places the node (again every time it is taken from the pool): stores the arguments,
    // takes its edge length from the level table, moves its object to `pos`, sets its corners
    // and its shader values.
    void SetData(engine::Vector3 pos, int32_t blockLayerIndex, engine::Vector2 beginPixel,
                 int32_t rotate, int32_t childLayer);
    // Corners in world coordinates at height 0: (-,-), (-,+), (+,+), (+,-) in x and z, a
    // clockwise walk seen from above (from the centre and the edge length, so a node keeps
    // no copy of them).
    std::array<engine::Vector3, 4> Corners() const {
        const float half = size / 2;
        return {engine::Vector3(pos.x - half, 0, pos.z - half),
                engine::Vector3(pos.x - half, 0, pos.z + half),
                engine::Vector3(pos.x + half, 0, pos.z + half),
                engine::Vector3(pos.x + half, 0, pos.z - half)};
    }
    // Shows (and collides with) the full-square template of the node's level.
    void TopShow();
    // Shows nothing and collides with nothing.
    void ClearShareMesh();
    // ClearShareMesh on this node and, depth first, on every descendant.
    void ChildNullMesh();
    // Gives the node back: no meshes, object detached from its parent where it stands, node
    // appended to the ground manager's pool.
    void Destroy();

    // Decides and builds what the cell shows for a hole of centre `currentCenterPos` and
    // radius `radius`; descends into the children where they do the work.
    void CreateMesh(engine::Vector3 currentCenterPos, float radius);

    // Splits the cell into n x n children, depth first, down to `targetLayer` - 1 more levels
    // (-1: the node's own childLayerCount). A split cell passes the request to its children.
    void CreateChild(int32_t targetLayer);
    // One part of CreateChild. At depth 1 a part is one child (row by row) with everything
    // below it; at depth 2 one grandchild with everything below it (its parent made with its
    // first part), and so on. Made, or refined when the cell is split already. Calling it for
    // part 0, 1, ... until it returns false does the whole of CreateChild, taking the same
    // nodes in the same order.
    bool CreateChildPart(int32_t targetLayer, size_t part, int32_t depth = 1);
    // End of a turn: gives every descendant of level 3 and deeper back to the pool (children
    // before parents); this node too when it is of level 3 or deeper. Level-2 cells are left
    // without children.
    void GameEnd();

    // The largest value of the normalised dot product for which the side test's angle,
    // acos in single precision times 57.29578, is at least 90 degrees (about 1.35e-7).
    static float RightAngleCosine();

private:
    friend class MarchingCube;
    // Tests build the cut polygon of corner patterns no circle produces (two opposite corners).
    friend class BlockNodeTestAccess;

    static bool PointIsInCircle(engine::Vector3 circlePos, float circleradius,
                                engine::Vector3 pointPos);
    static bool PointIsInLineRight(engine::Vector3 dir, engine::Vector3 pointDir);
    static bool LineIntersectCircle(engine::Vector3 linePointOne, engine::Vector3 linePointTwo,
                                    engine::Vector3 circlePos, float circleRadius);
    // True when the cell's square lies so far from the hole that no corner is inside, no edge
    // is crossed and the centre is outside the square, whatever the rounding of those tests.
    bool ClearlyApart(engine::Vector3 c, float r) const;
    void Descend(engine::Vector3 c, float r);
    void Mark();
    // Builds the cut polygon and, from three points on, shows it as the cell's own mesh.
    void Temp();
    engine::Vector3 LerpPos(engine::Vector3 pos1, engine::Vector3 pos2) const;
    void AddInVertices(engine::Vector3 localPos);
    void SetUV(engine::Mesh& target, const std::vector<engine::Vector3>& verts);
    void FillUV(const std::vector<engine::Vector3>& verts);  // into the scratch `uv`
    engine::Vector3 PointsLocalPos(engine::Vector3 pointPos) const { return pointPos - pos; }
    static int32_t Index(int32_t index, int32_t length);

    // Shown and collision mesh = `m`; a mesh the cell shows already costs one comparison
    // (both components notice edits of a mesh they hold through its version).
    void SetShareMesh(const std::shared_ptr<engine::Mesh>& m);
    const std::shared_ptr<engine::Mesh>& LevelTemplate() const;

    // What the components were last given: the check for an unchanged mesh reads the node
    // only, not the mesh filter (the rebuild makes it for every template cell every frame).
    const engine::Mesh* shown_ = nullptr;
    // Positions in the manager's two mark lists (see MarchingCube::AddBlockNodeInNew).
    uint32_t markSlot_[2] = {UINT32_MAX, UINT32_MAX};

    // Scratch of the cut polygon, shared by every node (main thread only): the points in the
    // cell's local coordinates, the triangle indices and the texture coordinates.
    static std::vector<engine::Vector3> vertices;
    static std::vector<uint32_t> triangles;
    static std::vector<engine::Vector2> uv;
};

// Starts loading all of a node's memory (every cache line of it) before it is used: nodes lie
// anywhere in memory, and a rebuild or a split walks thousands of them in a row.
inline void PrefetchNode(const BlockNode* node) {
    const auto* bytes = reinterpret_cast<const char*>(node);
    for (size_t at = 0; at < sizeof(BlockNode); at += 64) __builtin_prefetch(bytes + at);
    __builtin_prefetch(bytes + sizeof(BlockNode) - 1);
}

}  // namespace game
