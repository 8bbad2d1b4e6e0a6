/*
 * Keeps a ground of square cells with a moving hole cut out of it, and manages the nodes those
 * cells are split into. Awake prepares the cell templates and starts filling a node pool over many
 * frames, while CreateBlockNodeIE builds the top-level cells, sorts them by area and pre-splits
 * them. The later split routines refine those groups with pool nodes, and GameEnd queues the
 * played area's deep nodes to go back in portions. Those later routines drain that queue before
 * they split anything. Once StartPlayer has set startPlay, Update runs Do every frame to rebuild
 * the ground around the hole.
 */
#include "game/Scripts/MC/MarchingCube.h"

#include <cstdint>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

// Room for the nodes of a whole town refined to full depth, reserved once.
constexpr size_t kPoolCapacity = 2400000;
// A starting size for the two mark lists, not a limit: they are vectors and grow when a rebuild
// marks more cells.
constexpr size_t kMarkCapacity = 300;
constexpr int32_t kPoolNodes = 65657;
constexpr int32_t kNodesPerFrame = 100;
// Nodes given back to the pool per frame at a turn's end (a layer-7 cell has 20,800).
constexpr size_t kGiveBackNodesPerFrame = 1000;

}  // namespace

MarchingCube::~MarchingCube() = default;

void MarchingCube::Awake() {
    Instance = this;
    startPlay = false;
    // Each edge is half the one before, except from 1.25 to 0.3125, which is a quarter. uvSize
    // follows the same steps, so every level keeps 6.4 pixels per world unit (128 / 20 = 2 /
    // 0.3125). Change both tables together.
    blockSize = {20.0f, 10.0f, 5.0f, 2.5f, 1.25f, 0.3125f, 0.15625f};
    uvSize = {128.0f, 64.0f, 32.0f, 16.0f, 8.0f, 2.0f, 1.0f};
    oldBlockNode.reserve(kMarkCapacity);
    newBlockNode.reserve(kMarkCapacity);
    radius = 0;
    // Needs blockSize filled in, since each template takes its corners from that table.
    CreateOriginMesh();
    blockNodePool.Reserve(kPoolCapacity);
    // Reads through GameFrameWork::instance, so the framework, its game flow and the scene data
    // must exist before this object wakes.
    levelMapDatas = &GameFrameWork::instance->gameFlow->sceneDataSO->sceneData.blockNode;
    AddTenThousandBlockNode(kPoolNodes);
}

void MarchingCube::Update() {
    if (startPlay) Do();
}

void MarchingCube::OnDestroy() {
    // Clears the pointer only if it is still this object's, so that destroying an older manager
    // does not drop a newer one.
    if (Instance == this) Instance = nullptr;
}

void MarchingCube::CreateOriginMesh() {
    for (size_t i = 0; i < blockSize.size(); ++i) CreateSingleMesh(i);
}

// Builds a flat square centred on its own origin: level 0 has an edge of 20, so its corners lie at
// -10 and 10 in x and z. The corners run clockwise seen from above, and the texture coordinates
// follow the same order.
void MarchingCube::CreateSingleMesh(size_t level) {
    const float s = blockSize[level];
    const float h = s / 2;
    const Vector3 vertices[] = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    const Vector2 uv[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    auto mesh = std::make_shared<engine::Mesh>(std::to_string(level));
    mesh->SetVertices(vertices, 4);
    mesh->SetTriangles(triangles, 6);
    mesh->SetUV(uv, 4);
    originMeshs[level] = std::move(mesh);
}

// -- Pool ------------------------------------------------------------------------------------

void MarchingCube::AddTenThousandBlockNode(int32_t count) {
    if (engine::Debug::Enabled()) engine::Debug::Log("创建BlockNodePool" + std::to_string(count));
    StartRoutine(BlockNodePoolIE(count));
}

engine::Routine MarchingCube::BlockNodePoolIE(int32_t count) {
    // For 65657 nodes this gives 656 full batches, each followed by a frame's wait, and a
    // remainder of 57.
    const int32_t loops = count / kNodesPerFrame;
    for (int32_t k = 0; k < loops; ++k) {
        for (int32_t i = 0; i < kNodesPerFrame; ++i) blockNodePool.Enqueue(MakeBlockNode());
        co_await engine::NextFrame{};
    }
    for (int32_t i = 0; i < count % kNodesPerFrame; ++i) blockNodePool.Enqueue(MakeBlockNode());
    // Set before the callback runs, so that code called from it already sees the pool as filled.
    blockNodePoolIsCreated = true;
    if (blockNodePoolCreatedAction) blockNodePoolCreatedAction();
}

BlockNode* MarchingCube::MakeBlockNode() {
    // The deque only grows at its end, which leaves existing elements where they are, so the raw
    // pointers held in the pool and the cell lists stay valid.
    return &nodes_.emplace_back();
}

BlockNode* MarchingCube::GetBlockNode() {
    if (blockNodePool.Empty()) return MakeBlockNode();
    BlockNode* node = blockNodePool.Dequeue();
    // A split takes thousands of nodes in a row, each in memory of its own: start loading the
    // ones a few places ahead (their node, then their object and renderer) while this one is
    // placed.
    const size_t left = blockNodePool.Count();
    // The node at place 8 now will be at place 4 four calls later, when its object and renderer
    // pointers are read. Loading it here first keeps that later read from stalling.
    if (left > 8) PrefetchNode(blockNodePool.Peek(8));
    if (left > 4) {
        const BlockNode* next = blockNodePool.Peek(4);
        __builtin_prefetch(next->GO->transform(), 1);
        __builtin_prefetch(next->renderer, 1);
    }
    return node;
}

void MarchingCube::SetBlockNode(BlockNode* node) {
    blockNodePool.Enqueue(node);
}

// -- Rebuild ---------------------------------------------------------------------------------

void MarchingCube::Do() {
    // Position and radius are copied once, so that every cell of this rebuild is cut by the same
    // hole.
    centerOriginPos = playerController->transform()->position();
    radius = playerController->radius;
    // Must be set before the first cell is visited: from here on RemoveBlockNodeInOld leaves null
    // entries instead of moving the last node into the gap.
    rebuilding_ = true;
    const size_t count = blockNodeList.size();
    for (size_t i = 0; i < count; ++i) {
        // A few cells ahead, so that their memory is on its way.
        if (i + 8 < count) PrefetchNode(blockNodeList[i + 8]);
        blockNodeList[i]->CreateMesh(centerOriginPos, radius);
    }
    rebuilding_ = false;
    // Marked last time, not this time: children no longer visited, parents that now hand
    // the work down, cells now inside the hole, childless cells that now hold the whole hole.
    // (Null entries are the cells removed during this rebuild.)
    for (BlockNode* node : oldBlockNode)
        if (node) node->ClearShareMesh();
    std::swap(oldBlockNode, newBlockNode);
    newBlockNode.clear();
    // Flipped together with the swap, so that slots written for the new list are found again once
    // it is the old one. With parity 0 the marks go to markSlot_[0]; after the flip to 1,
    // RemoveBlockNodeInOld reads slot 1 ^ 1 = 0.
    markParity_ ^= 1;
}

// -- Turn ------------------------------------------------------------------------------------

int MarchingCube::CurrAreaIndex() const {
    return GameFrameWork::instance->gameFlow->currAreaIndex;
}

void MarchingCube::StartPlayer() {
    if (!playerController)
        playerController =
            ObjectPool::GetObject("PlayerController", "")->GetComponent<PlayerController>();
    playerController->NewTurn();
    GameFrameWork::instance->SetMoveVCFollow(playerController->transform());
    // Set last, because from then on Update calls Do, which uses playerController without a null
    // check.
    startPlay = true;
}

void MarchingCube::GameEnd() {
    // Empties the queue of the turn before, so that the cells added below start on a clean list.
    FinishGivingBack();
    if (playerController) playerController->GameEnd();
    LogPoolCount("blockNodePool(GameEnd归还前):");
    const auto area = static_cast<size_t>(CurrAreaIndex());
    // Without a built surface there is nothing refined to give back.
    if (area < oneLevel.size()) {
        // Cells of levels 0 and 1 keep their children: ending each grandchild's turn in turn
        // is ending the cell's, in parts of a sixteenth of a full-depth cell.
        for (BlockNode* cell : oneLevel[area])
            for (BlockNode* child : cell->childs)
                givingBack_.insert(givingBack_.end(), child->childs.begin(), child->childs.end());
        givingBack_.insert(givingBack_.end(), twoLevel[area].begin(), twoLevel[area].end());
    }
    // The first share goes back at once, and a routine is started only if something is left.
    if (!GiveBackNodes(kGiveBackNodesPerFrame)) StartRoutine(GiveBackIE());
}

// The budget is measured by the growth of the pool and checked between queue entries, so a share
// can overshoot. A grandchild of a full-depth cell returns about 1,300 nodes, which already passes
// a budget of 1,000, so such entries go back one per frame.
bool MarchingCube::GiveBackNodes(size_t budget) {
    // Also ends a waiting GiveBackIE whose queue FinishGivingBack has emptied in the meantime.
    if (givingBack_.empty()) return true;
    const size_t start = blockNodePool.Count();
    while (giveBackNext_ < givingBack_.size() && blockNodePool.Count() - start < budget)
        givingBack_[giveBackNext_++]->GameEnd();
    if (GivingBack()) return false;
    // The list and its index are reset together: GivingBack compares the two, and the next turn
    // fills the list from the start.
    givingBack_.clear();
    giveBackNext_ = 0;
    LogPoolCount("blockNodePool(GameEnd归还后):");
    return true;
}

engine::Routine MarchingCube::GiveBackIE() {
    // Waits before the first share, since GameEnd has already given one back in the current frame.
    do {
        co_await engine::NextFrame{};
    } while (!GiveBackNodes(kGiveBackNodesPerFrame));
}

void MarchingCube::FinishGivingBack() {
    // The pool can't grow by SIZE_MAX nodes, so the budget never stops the loop and the whole
    // queue is worked off in this call.
    GiveBackNodes(SIZE_MAX);
}

// -- Refinement ------------------------------------------------------------------------------

void MarchingCube::CreateSurfaceNode() {
    StartRoutine(CreateBlockNodeIE());
}

void MarchingCube::CreateChildCurrArea(std::function<void()> callback) {
    StartRoutine(CreateChildCurrAreaIE(std::move(callback)));
}

void MarchingCube::CreateTwoLevelBlockNodeChilds() {
    StartRoutine(CreateTwoLevelBlockNodeChildsIE());
}

void MarchingCube::CreateOtherLevelBlockNodeChilds() {
    StartRoutine(CreateOtherLevelBlockNodeChildsIE());
}

engine::Routine MarchingCube::CreateBlockNodeIE() {
    if (isInit) co_return;
    // Set before the first wait, so that a second start returns at once even while this routine is
    // still running.
    isInit = true;
    const std::vector<LevelMapData>& datas = *levelMapDatas;
    blockNodeList.clear();
    blockNodeList.reserve(datas.size());
    LogPoolCount("blockNodePool(创建表面开始):");
    for (const LevelMapData& d : datas) {
        // Nodes are pushed in record order, one per record. The grouping below relies on
        // blockNodeList[k] belonging to datas[k].
        BlockNode* node = GetBlockNode();
        node->SetData(
            Vector3(static_cast<float>(d.pos.x), 0, static_cast<float>(d.pos.y)), 0,
            Vector2(static_cast<float>(d.uvOffset.x * 128), static_cast<float>(d.uvOffset.y * 128)),
            d.rotate, d.layer);
        blockNodeList.push_back(node);
        node->TopShow();
    }
    LogPoolCount("blockNodePool(创建表面结束):");
    // Lets a frame pass with the unsplit surface in place before the costly splitting begins.
    co_await engine::NextFrame{};

    const size_t areas = GameFrameWork::instance->gameFlow->sceneDataSO->sceneData.areasData.size();
    oneLevel.assign(areas, {});
    twoLevel.assign(areas, {});
    otherLevel.clear();
    for (size_t k = 0; k < datas.size(); ++k) {
        const LevelMapData& d = datas[k];
        BlockNode* cell = blockNodeList[k];
        // Area numbers in the records start at 1, and 0 means no area: a record with 3 goes to
        // group 2, which matches the index CurrAreaIndex is used with. A number beyond the area
        // count makes at() throw.
        if (d.firstPlayAreaIndex != 0) {
            auto& groups = d.layer == 7 ? oneLevel : twoLevel;
            groups.at(static_cast<size_t>(d.firstPlayAreaIndex - 1)).push_back(cell);
        } else {
            otherLevel.push_back(cell);
        }
    }
    // These cells are all split within one frame; the oneLevel cells below get a frame each.
    for (size_t i = 0; i < otherLevel.size(); ++i)
        CreateChildLogged(otherLevel[i], -1, "==(otherLevel)消耗：", static_cast<int64_t>(i));
    co_await engine::NextFrame{};

    for (const auto& cells : oneLevel) {
        for (BlockNode* cell : cells) {
            CreateChildLogged(cell, 3, "==(oneLevel)消耗：");
            co_await engine::NextFrame{};
        }
    }
    co_await engine::NextFrame{};

    for (const auto& cells : twoLevel)
        for (BlockNode* cell : cells) CreateChildLogged(cell, 3, "==(twoLevel)消耗：");
}

engine::Routine MarchingCube::CreateChildCurrAreaIE(std::function<void()> callback) {
    FinishGivingBack();
    // The area is read once, so a change of area during the waits does not switch cells. The
    // reference stays valid because the groups are assigned only in the once-per-run surface
    // build. Before that build at() throws.
    const std::vector<BlockNode*>& cells = oneLevel.at(static_cast<size_t>(CurrAreaIndex()));
    LogPoolCount("blockNodePool(创建1级block开始):");
    for (BlockNode* cell : cells) {
        // A full-depth split takes some 20,000 nodes: one grandchild's share of them (1,300)
        // per frame.
        for (size_t part = 0; cell->CreateChildPart(-1, part, 2); ++part)
            co_await engine::NextFrame{};
    }
    LogPoolCount("blockNodePool(创建1级block结束):");
    if (callback) callback();
}

engine::Routine MarchingCube::CreateTwoLevelBlockNodeChildsIE() {
    FinishGivingBack();
    LogPoolCount("blockNodePool(创建2级block开始)：");
    const std::vector<BlockNode*>& cells = twoLevel.at(static_cast<size_t>(CurrAreaIndex()));
    for (BlockNode* cell : cells) {
        cell->CreateChild(-1);
        co_await engine::NextFrame{};
    }
    LogPoolCount("blockNodePool(创建2级block结束)：");
}

engine::Routine MarchingCube::CreateOtherLevelBlockNodeChildsIE() {
    FinishGivingBack();
    for (size_t i = 0; i < otherLevel.size(); ++i) {
        CreateChildLogged(otherLevel[i], -1, "==(otherLevel)消耗：", static_cast<int64_t>(i));
        co_await engine::NextFrame{};
    }
    // Read after the loop above and its waits, then kept for both loops below. The current area is
    // left out because CreateChildCurrAreaIE and CreateTwoLevelBlockNodeChildsIE split it to full
    // depth.
    const auto current = static_cast<size_t>(CurrAreaIndex());
    for (size_t a = 0; a < oneLevel.size(); ++a) {
        if (a == current) continue;
        for (BlockNode* cell : oneLevel[a]) {
            CreateChildLogged(cell, 3, "==(oneLevel)消耗：");
            co_await engine::NextFrame{};
        }
    }
    for (size_t a = 0; a < twoLevel.size(); ++a) {
        if (a == current) continue;
        for (BlockNode* cell : twoLevel[a]) {
            CreateChildLogged(cell, 3, "==(twoLevel)消耗：");
            co_await engine::NextFrame{};
        }
    }
}

void MarchingCube::CreateChildLogged(BlockNode* cell, int32_t targetLayer, const char* group,
                                     int64_t index) {
    // The difference in pool size counts only nodes taken from the pool. If 500 are queued and the
    // split needs 800, the log shows 500, as GetBlockNode makes the other 300 new.
    const size_t before = blockNodePool.Count();
    cell->CreateChild(targetLayer);
    if (!engine::Debug::Enabled()) return;
    std::string line = ProgressLine(before, group, cell);
    // Index 0 is a real position and gets printed; only the negative default leaves it out.
    if (index >= 0) line += "==" + std::to_string(index);
    engine::Debug::Log(line);
}

std::string MarchingCube::ProgressLine(size_t before, const char* group,
                                       const BlockNode* cell) const {
    const size_t after = blockNodePool.Count();
    return "blockNodePool还剩：" + std::to_string(after) + group + std::to_string(before - after) +
           "==" + cell->GO->transform()->position().ToString();
}

void MarchingCube::LogPoolCount(const char* text) const {
    // The debug log is off in a normal run: build no text for it then.
    if (engine::Debug::Enabled())
        engine::Debug::Log(std::string(text) + std::to_string(blockNodePool.Count()));
}

ENGINE_REGISTER_COMPONENT(MarchingCube)

}  // namespace game
