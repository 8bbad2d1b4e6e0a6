#pragma once
// MarchingCube: the ground manager, a behaviour (type name "MarchingCube") on the object made
// from "MC/MarchingCube" by the start state, once per run; never destroyed while the game runs.
//
// It owns the per-level table of cell sizes and texture spans with one full-square template
// mesh per level, every block node ever made (the idle ones queued in `blockNodePool`), the
// top-level cells and the groups in which they are refined, and the per-frame rebuild that
// cuts the hole out of the ground around the hole's position and radius.
//
// The rebuild's bookkeeping: each cell that sets a mesh of its own during a rebuild is marked
// (AddBlockNodeInNew, then RemoveBlockNodeInOld); the cells marked in the previous rebuild
// and not in this one are cleared at its end. Both operations are O(1): a node remembers its
// position in each of the two lists. During a rebuild a removal leaves a null entry that the
// end of the rebuild steps over (so it touches no other node); outside one, it moves the last
// entry into the gap. Between rebuilds the lists hold no nulls.
//
// Main thread only; the timed routines (pool filling, refinement) run on this behaviour.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "game/Scripts/LevelCreate/DataAsset/LevelMapData.h"
#include "game/Scripts/MC/BlockNode.h"
#include "game/Scripts/MC/BlockNodeQueue.h"

namespace game {

class PlayerController;

class MarchingCube : public engine::BehaviourOf<MarchingCube> {
public:
    static constexpr const char* kTypeName = "MarchingCube";
    static constexpr size_t kLevels = 7;

    // Set when the manager is created; null after its object is destroyed.
    static inline MarchingCube* Instance = nullptr;
    engine::Vector3 centerOriginPos;  // the hole's centre used by the current rebuild
    float radius = 0;                 // the hole's radius used by the current rebuild
    // The hole; found the first time a turn starts and kept for the run.
    PlayerController* playerController = nullptr;
    std::array<float, kLevels> blockSize{};  // edge length of a cell per level, world units
    // Full-square template per level, named "0" .. "6"; shared by every cell of its level
    // that shows its whole square, as shown and as collision mesh.
    std::array<std::shared_ptr<engine::Mesh>, kLevels> originMeshs;
    std::array<float, kLevels> uvSize{};  // texture span of a cell per level, pixels
    // The top-level cells, one per ground record, in record order.
    std::vector<BlockNode*> blockNodeList;
    // Per area: its top-level cells whose record has layer 7 (oneLevel) or another layer.
    std::vector<std::vector<BlockNode*>> oneLevel;
    std::vector<std::vector<BlockNode*>> twoLevel;
    std::vector<BlockNode*> otherLevel;  // top-level cells of no area
    // Cells marked in the previous rebuild and not (yet) in the current one; after a rebuild,
    // exactly the cells it marked.
    std::vector<BlockNode*> oldBlockNode;
    // Cells marked in the current rebuild; the two lists swap at its end (std::swap: no
    // third list is kept), and neither is ever reallocated once grown.
    std::vector<BlockNode*> newBlockNode;
    bool startPlay = false;               // the per-frame rebuild runs
    BlockNodeQueue blockNodePool;         // idle block nodes, oldest first
    bool blockNodePoolIsCreated = false;  // the initial filling has finished
    // Called once when the initial filling finishes; one stored later is never called.
    std::function<void()> blockNodePoolCreatedAction;
    bool isInit = false;  // the ground surface has been built (once per run)
    // The ground records of the scene (owned by the pooled scene data asset).
    const std::vector<LevelMapData>* levelMapDatas = nullptr;

    MarchingCube() = default;
    // Copies (prefab instancing) start empty: the template never goes live.
    MarchingCube(const MarchingCube& other) : engine::BehaviourOf<MarchingCube>(other) {}
    ~MarchingCube() override;

    // Creation: the level table and templates, the empty pool (capacity 2,400,000), the ground
    // records, and the filling of the pool with 65657 nodes, 100 per frame.
    void Awake() override;
    // The rebuild, every frame while startPlay is set.
    void Update() override;
    void OnDestroy() override;

    void CreateOriginMesh();
    void CreateSingleMesh(size_t level);

    // Logs the count, then fills the pool in the background (BlockNodePoolIE).
    void AddTenThousandBlockNode(int32_t count);
    // 100 new nodes per frame, the remainder and the completion on the last step.
    engine::Routine BlockNodePoolIE(int32_t count);
    // A new node owned by this manager (with its block scene object), not queued. The area
    // preview makes its nodes here too.
    BlockNode* MakeBlockNode();
    // The node at the head of the pool, or a new one when the pool is empty.
    BlockNode* GetBlockNode();
    // Appends a node at the tail of the pool (BlockNode::Destroy is the only caller).
    void SetBlockNode(BlockNode* node);
    // Every node this manager has made, in or out of the pool.
    size_t BlockNodeCount() const { return nodes_.size(); }

    // The refinement routines, started on this behaviour.
    void CreateSurfaceNode();  // CreateBlockNodeIE, on every entry of the game state
    void CreateChildCurrArea(std::function<void()> callback);  // area entry
    void CreateTwoLevelBlockNodeChilds();                      // stage two
    void CreateOtherLevelBlockNodeChilds();
    // Builds the top-level cells, sorts them into groups and pre-splits them; once per run.
    engine::Routine CreateBlockNodeIE();
    // Splits the current area's layer-7 cells to full depth, a sixteenth of a cell (one
    // grandchild of it with its whole subtree) per frame; then `callback`.
    engine::Routine CreateChildCurrAreaIE(std::function<void()> callback);
    // Splits the current area's other cells to their own depth, one per frame.
    engine::Routine CreateTwoLevelBlockNodeChildsIE();
    // Splits the cells of no area to their own depth and those of the other areas two levels.
    engine::Routine CreateOtherLevelBlockNodeChildsIE();

    // One rebuild of the ground around the hole.
    void Do();
    void AddBlockNodeInNew(BlockNode* blockNode);
    void RemoveBlockNodeInOld(BlockNode* blockNode);

    // Starts a turn on the ground's side: finds the hole the first time (from the object pool,
    // "PlayerController") and keeps it for the run, places it for the turn, points the moving
    // camera at it and starts the rebuild.
    void StartPlayer();
    // Ends a turn on the ground's side: ends the hole's turn (which rebuilds the plain ground)
    // and gives the deep cells of the area just played back to the pool, children before
    // parents, cell by cell: some kGiveBackNodesPerFrame nodes per frame, the first share at
    // once (the turn ends behind the closed loading mask).
    void GameEnd();
    // True while nodes of the last turn are still going back to the pool.
    bool GivingBack() const { return giveBackNext_ < givingBack_.size(); }
    // Gives back whatever of the last turn is left, now. Every refinement routine does this
    // first, so that nothing is split while its old nodes are still out.
    void FinishGivingBack();

private:
    // Gives the queued cells' deep nodes back until about `budget` nodes went back; true when
    // the queue is done (and logs the pool count then).
    bool GiveBackNodes(size_t budget);
    engine::Routine GiveBackIE();
    int CurrAreaIndex() const;
    // "blockNodePool还剩：<after><group><taken>==<(x, y, z) of the cell's object>"
    std::string ProgressLine(size_t before, const char* group, const BlockNode* cell) const;
    void LogPoolCount(const char* text) const;
    // Splits `cell` down to `targetLayer` (-1: as deep as it goes) and, with the log on, logs
    // a ProgressLine, followed by "==<index>" when an index is given.
    void CreateChildLogged(BlockNode* cell, int32_t targetLayer, const char* group,
                           int64_t index = -1);

    std::deque<BlockNode> nodes_;  // every node made; addresses stay put
    uint8_t markParity_ = 0;       // which of a node's two list slots the new list uses
    bool rebuilding_ = false;      // inside Do: removals leave null entries in oldBlockNode
    // The cells whose deep nodes go back to the pool, in order, and the next one of them.
    std::vector<BlockNode*> givingBack_;
    size_t giveBackNext_ = 0;
};

// Called for every marked cell of every rebuild: inline.
inline void MarchingCube::AddBlockNodeInNew(BlockNode* blockNode) {
    blockNode->markSlot_[markParity_] = static_cast<uint32_t>(newBlockNode.size());
    newBlockNode.push_back(blockNode);
}

inline void MarchingCube::RemoveBlockNodeInOld(BlockNode* blockNode) {
    // The node's slot in the old list is the one it got when that list was the new one.
    const uint8_t oldParity = markParity_ ^ 1;
    const uint32_t slot = blockNode->markSlot_[oldParity];
    if (slot >= oldBlockNode.size() || oldBlockNode[slot] != blockNode) return;
    blockNode->markSlot_[oldParity] = UINT32_MAX;
    if (rebuilding_) {
        // Leave a gap for the end of the rebuild to step over: touches no other node.
        oldBlockNode[slot] = nullptr;
        return;
    }
    BlockNode* last = oldBlockNode.back();
    oldBlockNode[slot] = last;
    last->markSlot_[oldParity] = slot;
    oldBlockNode.pop_back();
}

}  // namespace game
