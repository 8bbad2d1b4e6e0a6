#include "game/Scripts/MC/MarchingCube.h"

#include <gtest/gtest.h>

#include <map>

#include <set>

#include "engine/core/Debug.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/PreviewManager.h"
#include "tests/game/Scripts/MC/GroundTestSupport.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

class MarchingCubeTest : public test::GroundFixture {
protected:
    // Stops the start-up filling and empties the pool.
    void EmptyPool() {
        ground->StopAllRoutines();
        while (!ground->blockNodePool.Empty()) ground->blockNodePool.Dequeue();
        ground->blockNodePoolIsCreated = false;
    }
    // "blockNodePool还剩：<left><group><taken>==(x, y, z)" for the cell, up to the count left.
    static bool IsProgressLine(const std::string& line, const std::string& group, size_t taken,
                               const BlockNode* cell) {
        const std::string head = "blockNodePool还剩：";
        const std::string tail =
            group + std::to_string(taken) + "==" + cell->GO->transform()->position().ToString();
        if (line.rfind(head, 0) != 0) return false;
        const size_t at = line.find(tail, head.size());
        if (at == std::string::npos || at == head.size()) return false;
        for (size_t i = head.size(); i < at; ++i)
            if (line[i] < '0' || line[i] > '9') return false;
        return true;
    }
    // The game state entered with the debug log on: the surface build starts at once.
    void EnterGameState() {
        engine::Debug::SetEnabled(true);
        flow->ChangeState(GameFlowStateEnum::GameState);
    }
    // ... and run until the surface is built and pre-split: the groups one frame later, one
    // frame per layer-7 area cell, one more, then the other area cells.
    void BuildSurface() {
        EnterGameState();
        app->Step();
        size_t layer7 = 0;
        for (const auto& cells : ground->oneLevel) layer7 += cells.size();
        StepFrames(static_cast<int>(layer7) + 1);
    }
    // Runs a routine that splits one cell of `cells` per frame until it is through.
    void StepThrough(const std::vector<BlockNode*>& cells) {
        StepFrames(static_cast<int>(cells.size()) + 1);
    }
    // Through the full-depth splits of an area's layer-7 cells: sixteen frames a cell.
    void StepThroughSplits(const std::vector<BlockNode*>& cells) {
        StepFrames(16 * static_cast<int>(cells.size()) + 1);
    }
    // Cells of level 3 and deeper below the cells of area `a`.
    size_t DeepCells(size_t a) const {
        size_t n = 0;
        for (const auto* group : {&ground->oneLevel, &ground->twoLevel})
            for (BlockNode* cell : group->at(a))
                ForEachDescendant(cell, [&](BlockNode* d) { n += d->blockLayerIndex >= 3; });
        return n;
    }
    static std::string Count(size_t n) { return std::to_string(n); }
};

TEST_F(MarchingCubeTest, PoolFillsAHundredNodesPerFrameAndCompletesOnItsLastStep) {
    // The first step ran in the frame the manager was made.
    EXPECT_EQ(ground->blockNodePool.Count(), 100u);
    int completions = 0;
    ground->blockNodePoolCreatedAction = [&] { ++completions; };
    StepFrames(655);
    EXPECT_EQ(ground->blockNodePool.Count(), 65600u);
    EXPECT_FALSE(ground->blockNodePoolIsCreated);
    app->Step();  // step 657: the last 57
    EXPECT_EQ(ground->blockNodePool.Count(), 65657u);
    // Besides the pool's, the only nodes made are those of the home preview's strip.
    size_t preview = 0;
    for (const auto& area : framework->previewManager->areas)
        preview += area ? area->blocks.size() : 0;
    EXPECT_EQ(ground->BlockNodeCount(), 65657u + preview);
    EXPECT_TRUE(ground->blockNodePoolIsCreated);
    EXPECT_EQ(completions, 1);
    // Each node has its own block object from the object pool, neither placed nor shown.
    std::set<engine::GameObject*> objects;
    for (size_t i = 0; i < ground->blockNodePool.Count(); ++i) {
        BlockNode* node = ground->blockNodePool.Peek(i);
        objects.insert(node->GO);
        ASSERT_EQ(Shows(node), nullptr);
    }
    EXPECT_EQ(objects.size(), 65657u);
    EXPECT_EQ(ObjectPool::pool.count("MC/Block"), 1u);
    // A callback stored once the pool is complete is never called.
    ground->blockNodePoolCreatedAction = [&] { ++completions; };
    StepFrames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(MarchingCubeTest, ShortFillCompletesInItsFirstStep) {
    EmptyPool();
    int completions = 0;
    ground->blockNodePoolCreatedAction = [&] { ++completions; };
    engine::Debug::SetEnabled(true);
    ground->AddTenThousandBlockNode(57);
    EXPECT_EQ(log->lines, std::vector<std::string>{"创建BlockNodePool57"});
    EXPECT_EQ(ground->blockNodePool.Count(), 57u);
    EXPECT_TRUE(ground->blockNodePoolIsCreated);
    EXPECT_EQ(completions, 1);
}

TEST_F(MarchingCubeTest, EmptyPoolMakesAFreshNodeAndStaysEmpty) {
    EmptyPool();
    const size_t made = ground->BlockNodeCount();
    BlockNode* node = ground->GetBlockNode();
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->GO, nullptr);
    EXPECT_EQ(ground->BlockNodeCount(), made + 1);
    EXPECT_TRUE(ground->blockNodePool.Empty());
    // Given back, it is the next one taken.
    node->Destroy();
    EXPECT_EQ(ground->blockNodePool.Count(), 1u);
    EXPECT_EQ(ground->GetBlockNode(), node);
}

TEST_F(MarchingCubeTest, RebuildWithTheHoleFarAwayShowsEveryTopLevelTemplate) {
    for (int i = 0; i < 9; ++i) {
        BlockNode* cell =
            Cell(Vector3(static_cast<float>(i % 3) * 20, 0, static_cast<float>(i / 3) * 20), 0);
        ground->blockNodeList.push_back(cell);
    }
    PlaceHole(Vector3(100000, 100000, 100000), 0);
    ground->Do();
    EXPECT_EQ(ground->centerOriginPos, Vector3(100000, 100000, 100000));
    EXPECT_EQ(ground->radius, 0.0f);
    for (BlockNode* cell : ground->blockNodeList) EXPECT_EQ(Shows(cell), Template(0));
    const std::set<BlockNode*> old(ground->oldBlockNode.begin(), ground->oldBlockNode.end());
    EXPECT_EQ(old,
              std::set<BlockNode*>(ground->blockNodeList.begin(), ground->blockNodeList.end()));
    EXPECT_EQ(ground->oldBlockNode.size(), 9u);
    EXPECT_TRUE(ground->newBlockNode.empty());
}

TEST_F(MarchingCubeTest, RebuildClearsTheCellsThatStoppedShowingAMeshOfTheirOwn) {
    BlockNode* refined = Cell(Vector3(0, 0, 0), 0, 3);
    refined->CreateChild(-1);  // 4 level-1 and 16 level-2 cells
    BlockNode* plain = Cell(Vector3(20, 0, 0), 0);
    ground->blockNodeList = {refined, plain};
    auto oldSet = [&] {
        return std::set<BlockNode*>(ground->oldBlockNode.begin(), ground->oldBlockNode.end());
    };

    // The hole at the shared corner of four level-2 cells: each is cut, their parent and its
    // parent hand the work down.
    PlaceHole(Vector3(5, 0, 5), 1.2f);
    ground->Do();
    BlockNode* middle = refined->childs[3];  // level 1, at (5, 5)
    std::set<BlockNode*> expected{plain, refined->childs[0], refined->childs[1],
                                  refined->childs[2]};
    for (BlockNode* cell : middle->childs) {
        EXPECT_EQ(Shows(cell), cell->mesh.get());
        expected.insert(cell);
    }
    EXPECT_EQ(Shows(refined), nullptr);
    EXPECT_EQ(Shows(middle), nullptr);
    EXPECT_EQ(oldSet(), expected);
    EXPECT_EQ(ground->oldBlockNode.size(), expected.size());  // each once

    // Far away: the refined cell shows its template again and its descendants, no longer
    // visited, are cleared.
    PlaceHole(Vector3(-300, 0, 0), 1.2f);
    ground->Do();
    EXPECT_EQ(Shows(refined), Template(0));
    ForEachDescendant(refined, [](BlockNode* d) { EXPECT_EQ(Shows(d), nullptr); });
    EXPECT_EQ(oldSet(), (std::set<BlockNode*>{refined, plain}));

    // A hole wholly inside a childless cell: the cell does nothing, so the rebuild that
    // follows a marking one clears it.
    PlaceHole(Vector3(22, 0, 3), 1);
    ground->Do();
    EXPECT_EQ(Shows(plain), nullptr);
    EXPECT_EQ(Shows(refined), Template(0));
    EXPECT_EQ(oldSet(), (std::set<BlockNode*>{refined}));
}

TEST_F(MarchingCubeTest, StartPlayerFindsTheHoleOnceAndStartsTheRebuild) {
    ground->playerController = nullptr;
    ground->StartPlayer();
    PlayerController* found = ground->playerController;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject()->name(), "PlayerController(Clone)");
    EXPECT_TRUE(ground->startPlay);
    EXPECT_TRUE(found->canMove);  // placed for the turn
    ground->startPlay = false;
    ground->StartPlayer();  // the next turn reuses it
    EXPECT_EQ(ground->playerController, found);
    EXPECT_TRUE(ground->startPlay);
}

TEST_F(MarchingCubeTest, SurfaceIsBuiltOnceAndPreSplitGroupByGroup) {
    StepFrames(656);  // the pool complete, so that every split takes all its nodes from it
    ASSERT_TRUE(ground->blockNodePoolIsCreated);
    // Every node made so far: entering the game state gives the preview's back to the pool.
    const size_t full = ground->BlockNodeCount();
    EnterGameState();
    const auto& datas = *ground->levelMapDatas;
    ASSERT_EQ(ground->blockNodeList.size(), datas.size());
    EXPECT_TRUE(ground->isInit);
    for (size_t k = 0; k < datas.size(); ++k) {
        const BlockNode* cell = ground->blockNodeList[k];
        EXPECT_EQ(cell->pos, Vector3(static_cast<float>(datas[k].pos.x), 0,
                                     static_cast<float>(datas[k].pos.y)));
        EXPECT_EQ(cell->beginPixel.x, static_cast<float>(datas[k].uvOffset.x * 128));
        EXPECT_EQ(cell->beginPixel.y, static_cast<float>(datas[k].uvOffset.y * 128));
        EXPECT_EQ(cell->rotate, datas[k].rotate);
        EXPECT_EQ(cell->childLayerCount, datas[k].layer);
        EXPECT_EQ(Shows(cell), Template(0));
    }
    EXPECT_EQ(LinesStartingWith("blockNodePool(创建表面开始):"),
              std::vector<std::string>{"blockNodePool(创建表面开始):" + Count(full)});
    EXPECT_EQ(
        LinesStartingWith("blockNodePool(创建表面结束):"),
        std::vector<std::string>{"blockNodePool(创建表面结束):" + Count(full - datas.size())});

    app->Step();  // groups; the cells of no area split to their own depth, all in this frame
    const size_t areas = flow->sceneDataSO->sceneData.areasData.size();
    ASSERT_EQ(ground->oneLevel.size(), areas);
    ASSERT_EQ(ground->twoLevel.size(), areas);
    size_t grouped = ground->otherLevel.size();
    for (size_t a = 0; a < areas; ++a) {
        for (BlockNode* cell : ground->oneLevel[a]) EXPECT_EQ(cell->childLayerCount, 7);
        for (BlockNode* cell : ground->twoLevel[a]) EXPECT_NE(cell->childLayerCount, 7);
        grouped += ground->oneLevel[a].size() + ground->twoLevel[a].size();
    }
    EXPECT_EQ(grouped, datas.size());
    const auto otherLines = LinesStartingWith("blockNodePool还剩：");
    ASSERT_EQ(otherLines.size(), ground->otherLevel.size());
    for (size_t i = 0; i < otherLines.size(); ++i) {
        const BlockNode* cell = ground->otherLevel[i];
        const size_t taken = SplitNodes(0, cell->childLayerCount);
        EXPECT_EQ(DescendantCount(cell), taken);
        // The long form ends with the cell's index in otherLevel.
        EXPECT_TRUE(IsProgressLine(otherLines[i], "==(otherLevel)消耗：", taken, cell))
            << otherLines[i];
        EXPECT_TRUE(
            otherLines[i].ends_with(cell->GO->transform()->position().ToString() + "==" + Count(i)))
            << otherLines[i];
    }

    // One layer-7 cell per frame, two levels down (20 nodes each).
    std::vector<BlockNode*> layer7;
    for (const auto& cells : ground->oneLevel)
        layer7.insert(layer7.end(), cells.begin(), cells.end());
    ASSERT_FALSE(layer7.empty());
    for (size_t i = 0; i < layer7.size(); ++i) {
        app->Step();
        for (size_t k = 0; k < layer7.size(); ++k)
            EXPECT_EQ(DescendantCount(layer7[k]), k <= i ? 20u : 0u) << i;
    }
    const auto lastLine = LinesStartingWith("blockNodePool还剩：").back();
    EXPECT_TRUE(IsProgressLine(lastLine, "==(oneLevel)消耗：", 20, layer7.back())) << lastLine;
    EXPECT_TRUE(lastLine.ends_with(layer7.back()->GO->transform()->position().ToString()));

    // One frame more, then every other area cell in a single frame.
    app->Step();
    for (const auto& cells : ground->twoLevel)
        for (BlockNode* cell : cells) EXPECT_EQ(DescendantCount(cell), 0u);
    app->Step();
    for (const auto& cells : ground->twoLevel)
        for (BlockNode* cell : cells) EXPECT_EQ(DescendantCount(cell), 20u);

    // A later start (next turn) ends at once and logs nothing.
    const auto cells = ground->blockNodeList;
    const size_t lines = LinesStartingWith("blockNodePool").size();
    const size_t inUse = NodesInUse();
    ground->CreateSurfaceNode();
    StepFrames(3);
    EXPECT_EQ(ground->blockNodeList, cells);
    EXPECT_EQ(LinesStartingWith("blockNodePool").size(), lines);
    EXPECT_EQ(NodesInUse(), inUse);
}

TEST_F(MarchingCubeTest, EnteringAnAreaSplitsItsLayerSevenCellsASixteenthPerFrameThenCallsBack) {
    BuildSurface();
    flow->SetCurrAreaIndex(2);
    const auto& cells = ground->oneLevel[2];
    ASSERT_EQ(cells.size(), 2u);
    int called = 0;
    StepFrames(2);  // nothing but the splits takes nodes from here on
    // The pool holds the nodes the two splits take, in a known order.
    std::vector<BlockNode*> queued;
    for (size_t i = 0; i < 2 * 20800; ++i) queued.push_back(ground->GetBlockNode());
    for (BlockNode* node : queued) ground->SetBlockNode(node);
    ground->CreateChildCurrArea([&] { ++called; });
    // One grandchild of a cell with its whole subtree (1,300 more nodes) per frame, the first
    // at once; the cells one after the other.
    for (size_t c = 0; c < cells.size(); ++c) {
        for (size_t part = 1; part <= 16; ++part) {
            SCOPED_TRACE(testing::Message() << "cell " << c << " part " << part);
            EXPECT_EQ(DescendantCount(cells[c]), 20u + part * 1300u);
            if (c == 0) EXPECT_EQ(DescendantCount(cells[1]), 20u);
            EXPECT_EQ(called, 0);
            app->Step();
        }
    }
    EXPECT_EQ(called, 1);
    // The parts took the nodes a split in one go takes, depth first, in the same order.
    std::vector<BlockNode*> taken;
    for (const BlockNode* cell : cells)
        ForEachDescendant(cell, [&](BlockNode* d) {
            if (d->blockLayerIndex >= 3) taken.push_back(d);
        });
    ASSERT_EQ(taken.size(), queued.size());
    for (size_t i = 0; i < taken.size(); ++i) ASSERT_EQ(taken[i], queued[i]) << i;
    ASSERT_EQ(LinesStartingWith("blockNodePool(创建1级block").size(), 2u);
    EXPECT_EQ(LinesStartingWith("blockNodePool(创建1级block")
                  .front()
                  .rfind("blockNodePool(创建1级block开始):", 0),
              0u);
    EXPECT_EQ(LinesStartingWith("blockNodePool(创建1级block")
                  .back()
                  .rfind("blockNodePool(创建1级block结束):", 0),
              0u);

    // An area without layer-7 cells: both lines and the callback in the same frame.
    ground->oneLevel[3].clear();
    flow->SetCurrAreaIndex(3);
    ground->CreateChildCurrArea([&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_EQ(LinesStartingWith("blockNodePool(创建1级block").size(), 4u);
}

TEST_F(MarchingCubeTest, TurnEndGivesBackExactlyTheDeepCellsOfTheAreaPlayed) {
    BuildSurface();
    flow->SetCurrAreaIndex(1);
    ground->CreateChildCurrArea(nullptr);
    StepThroughSplits(ground->oneLevel[1]);
    ground->CreateTwoLevelBlockNodeChilds();  // stage two: the other cells to their depth
    StepThrough(ground->twoLevel[1]);
    size_t deep = 2 * 20800;
    for (BlockNode* cell : ground->twoLevel[1]) {
        int deepest = 0;
        ForEachDescendant(cell,
                          [&](BlockNode* d) { deepest = std::max(deepest, d->blockLayerIndex); });
        EXPECT_EQ(deepest, std::min(cell->childLayerCount - 1, 6));
        EXPECT_EQ(DescendantCount(cell), SplitNodes(0, cell->childLayerCount));
        deep += SplitNodes(0, cell->childLayerCount) - 20;
    }
    // Play over the area so that refined cells show cut meshes, then end the turn.
    PlaceHole(ground->oneLevel[1][0]->pos + Vector3(3.1f, 0, 2.7f), 2.2f);
    ground->startPlay = true;
    StepFrames(2);
    size_t cut = 0;
    for (BlockNode* cell : ground->oldBlockNode) cut += cell->blockLayerIndex > 0;
    EXPECT_GT(cut, 0u);

    ASSERT_EQ(ground->oneLevel[1].size(), 2u);
    EXPECT_EQ(DeepCells(1), deep);
    std::vector<BlockNode*> returned;
    std::vector<std::pair<BlockNode*, BlockNode*>> childParent;  // among the returned nodes
    for (const auto* group : {&ground->oneLevel, &ground->twoLevel})
        for (BlockNode* cell : group->at(1))
            ForEachDescendant(cell, [&](BlockNode* d) {
                if (d->blockLayerIndex < 3) return;
                returned.push_back(d);
                for (BlockNode* child : d->childs) childParent.emplace_back(child, d);
            });
    const size_t before = ground->blockNodePool.Count();
    const size_t otherAreas = DeepCells(0) + DeepCells(2) + DeepCells(3);
    ground->GameEnd();
    // The hole is parked and the ground is the plain grid of level-0 squares at once.
    EXPECT_FALSE(ground->startPlay);
    EXPECT_EQ(hole->transform()->position(), Vector3(100000, 100000, 100000));
    EXPECT_EQ(hole->radius, 0.0f);
    for (BlockNode* cell : ground->blockNodeList) {
        EXPECT_EQ(Shows(cell), Template(0));
        ForEachDescendant(cell, [](BlockNode* d) { ASSERT_EQ(Shows(d), nullptr); });
    }
    // The nodes go back a share at once and the rest over the next frames (the pool's own
    // fill may add nodes behind them meanwhile).
    EXPECT_TRUE(ground->GivingBack());
    EXPECT_GT(ground->blockNodePool.Count(), before);
    EXPECT_LT(ground->blockNodePool.Count(), before + deep);
    int frames = 0;
    for (; frames < 100 && ground->GivingBack(); ++frames) app->Step();
    EXPECT_GT(frames, 1);
    EXPECT_FALSE(ground->GivingBack());
    std::map<const BlockNode*, size_t> at;  // place in the pool
    for (size_t i = before; i < ground->blockNodePool.Count(); ++i)
        at.emplace(ground->blockNodePool.Peek(i), i);
    const std::vector<std::string> lines = LinesStartingWith("blockNodePool(GameEnd");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "blockNodePool(GameEnd归还前):" + Count(before));
    EXPECT_EQ(lines[1].rfind("blockNodePool(GameEnd归还后):", 0), 0u);
    // Every deep node is back once, children before their parents, and shows nothing.
    size_t last = 0;
    for (BlockNode* node : returned) {
        ASSERT_EQ(at.count(node), 1u);
        last = std::max(last, at[node]);
        ASSERT_EQ(Shows(node), nullptr);
    }
    for (const auto& [child, parent] : childParent) ASSERT_LT(at[child], at[parent]);
    EXPECT_EQ(ground->blockNodePool.Peek(last)->blockLayerIndex, 3);
    // Levels 0 to 2 stay; the level-2 cells are ready to be split again.
    for (const auto* group : {&ground->oneLevel, &ground->twoLevel})
        for (BlockNode* cell : group->at(1)) {
            EXPECT_EQ(DescendantCount(cell), 20u);
            ForEachDescendant(cell, [](BlockNode* d) {
                if (d->blockLayerIndex == 2) {
                    EXPECT_TRUE(d->childs.empty());
                }
            });
        }
    EXPECT_EQ(DeepCells(0) + DeepCells(2) + DeepCells(3), otherAreas);

    // The next entry of the area splits its layer-7 cells again from level 2.
    ground->CreateChildCurrArea(nullptr);
    StepThroughSplits(ground->oneLevel[1]);
    EXPECT_EQ(DeepCells(1), 2u * 20800);
}

}  // namespace
}  // namespace game
