#include "game/Scripts/PreviewManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/MC/BlockNode.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kCell = 20;  // edge of a top-level cell, world units

// The game as it starts: the start state has made the ground manager and shown the preview,
// and no frame has run yet.
class PreviewManagerTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        preview = framework->previewManager.get();
        ground = MarchingCube::Instance;
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(ground, nullptr);
        n = preview->previewSO->homeScenePanelAreas.size();
    }

    const std::vector<LevelMapData>& Cells(const PreviewManager& p, int32_t area) const {
        return p.previewSO->homeScenePanelAreas[static_cast<size_t>(area)].levelMapDatas;
    }
    static float X(const BlockNode* node) { return node->GO->transform()->position().x; }
    static float FarEnd(const PreviewManager& p, int32_t area) {
        return X(p.areas[static_cast<size_t>(area)]->blocks.back());
    }
    static size_t BuiltNodes(const PreviewManager& p) {
        size_t count = 0;
        for (const auto& area : p.areas) count += area ? area->blocks.size() : 0;
        return count;
    }
    // Block nodes of the ground manager that are not idle in its pool.
    size_t NodesOutOfPool() const {
        return ground->BlockNodeCount() - ground->blockNodePool.Count();
    }
    // Every panel area index is in exactly one of the two lists.
    static void ExpectEachIndexOnce(const PreviewManager& p) {
        std::vector<int> seen(p.areas.size(), 0);
        for (int32_t i : p.scenePreviewAreaIndex) ++seen.at(static_cast<size_t>(i));
        for (int32_t i : p.randomList) ++seen.at(static_cast<size_t>(i));
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1) << "panel area " << i;
    }
    // Each cell of a panel area stands at its authored place shifted by one x offset.
    void ExpectPlacedAsAuthored(const PreviewManager& p, int32_t area) const {
        const auto& cells = Cells(p, area);
        const auto& blocks = p.areas[static_cast<size_t>(area)]->blocks;
        ASSERT_EQ(blocks.size(), cells.size());
        const float offset = X(blocks.back()) - static_cast<float>(cells.back().pos.x);
        for (size_t i = 0; i < cells.size(); ++i) {
            const Vector3 at = blocks[i]->GO->transform()->position();
            EXPECT_NEAR(at.x, static_cast<float>(cells[i].pos.x) + offset, 1e-3f);
            EXPECT_NEAR(at.z, static_cast<float>(cells[i].pos.y), 1e-4f);
            EXPECT_NEAR(at.y, 0, 1e-4f);
        }
    }
    // The x range covered without a gap by the ground squares of every built panel area
    // (a panel area that left the strip still shows where it stands), around `x`.
    static std::pair<float, float> GroundAround(const PreviewManager& p, float x) {
        std::vector<std::pair<float, float>> spans;
        for (const auto& area : p.areas) {
            if (!area) continue;
            float lo = X(area->blocks.front()), hi = lo;
            for (const BlockNode* node : area->blocks) {
                lo = std::min(lo, X(node));
                hi = std::max(hi, X(node));
            }
            spans.emplace_back(lo - kCell / 2, hi + kCell / 2);
        }
        std::sort(spans.begin(), spans.end());
        // Merge touching spans (their edges meet up to rounding).
        std::vector<std::pair<float, float>> merged;
        for (const auto& s : spans) {
            if (!merged.empty() && s.first <= merged.back().second + 1e-3f)
                merged.back().second = std::max(merged.back().second, s.second);
            else
                merged.push_back(s);
        }
        for (const auto& m : merged)
            if (m.first <= x && x <= m.second) return m;
        return {x, x};
    }

    PreviewManager* preview = nullptr;
    MarchingCube* ground = nullptr;
    size_t n = 0;
};

TEST_F(PreviewManagerTest, ShowBuildsPanelAreaOneAtMinusFiftyAndNothingElse) {
    ASSERT_EQ(preview->areas.size(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(preview->areas[i].has_value(), i == 1) << i;
    EXPECT_EQ(preview->scenePreviewAreaIndex, std::vector<int32_t>{1});
    std::vector<int32_t> others;
    for (size_t i = 0; i < n; ++i)
        if (i != 1) others.push_back(static_cast<int32_t>(i));
    EXPECT_EQ(preview->randomList, others);

    engine::GameObject* root = preview->previewManagerGO;
    EXPECT_EQ(root->name(), "previewManagerGO");
    EXPECT_EQ(root->transform()->position(), Vector3(0, 0, 0));

    const PreviewArea& area = *preview->areas[1];
    EXPECT_EQ(area.index, 1);
    const auto& cells = Cells(*preview, 1);
    ASSERT_EQ(area.blocks.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        const LevelMapData& d = cells[i];
        const BlockNode* node = area.blocks[i];
        EXPECT_EQ(node->GO->transform()->position(),
                  Vector3(static_cast<float>(d.pos.x) - 50, 0, static_cast<float>(d.pos.y)));
        EXPECT_EQ(node->GO->transform()->parent(), root->transform());
        EXPECT_EQ(node->blockLayerIndex, 0);
        EXPECT_EQ(node->beginPixel.x, static_cast<float>(d.uvOffset.x * 128));
        EXPECT_EQ(node->beginPixel.y, static_cast<float>(d.uvOffset.y * 128));
        EXPECT_EQ(node->rotate, d.rotate);
        EXPECT_EQ(node->childLayerCount, d.layer);
        EXPECT_EQ(node->mf->mesh(), ground->originMeshs[0].get());
        EXPECT_EQ(node->mc->sharedMesh(), ground->originMeshs[0].get());
    }
    // Made by the ground manager, not taken from its pool: the only nodes out of it.
    EXPECT_EQ(NodesOutOfPool(), cells.size());
}

TEST_F(PreviewManagerTest, FixedStepsMoveTheStripAndFillItToBeyondTheBound) {
    StepFrames(61);  // fifty fixed steps of 0.02 s
    const float moved = 50 * preview->moveSpeed * engine::Time::FixedDeltaTime();
    EXPECT_NEAR(preview->previewManagerGO->transform()->position().x, -moved, 1e-3f);
    // One panel area joined per step until the newest reached past +60: two more.
    ASSERT_EQ(preview->scenePreviewAreaIndex.size(), 3u);
    EXPECT_EQ(preview->scenePreviewAreaIndex.front(), 1);
    EXPECT_GE(FarEnd(*preview, preview->scenePreviewAreaIndex.back()), 60);
    ExpectEachIndexOnce(*preview);
    EXPECT_EQ(NodesOutOfPool(), BuiltNodes(*preview));
}

// Many fixed steps, checked after each one.
TEST_F(PreviewManagerTest, ScrollingRecyclesPanelAreasAndKeepsTheViewCovered) {
    const float bound = static_cast<float>(preview->boundX);
    const size_t objectsBefore = app->scene().ObjectCount();
    const size_t nodesBefore = ground->BlockNodeCount();
    const size_t builtBefore = BuiltNodes(*preview);
    size_t departures = 0, joins = 0, reused = 0;

    for (int step = 0; step < 30000; ++step) {
        const std::vector<int32_t> stripBefore = preview->scenePreviewAreaIndex;
        const std::vector<int32_t> randomBefore = preview->randomList;
        std::vector<bool> builtBeforeStep;
        for (const auto& area : preview->areas) builtBeforeStep.push_back(area.has_value());
        preview->FixedStep();
        const auto& strip = preview->scenePreviewAreaIndex;
        ExpectEachIndexOnce(*preview);

        // What left and what joined in this step.
        std::vector<int32_t> drawnFrom = randomBefore;
        std::optional<int32_t> left;
        if (strip.empty() || strip.front() != stripBefore.front()) {
            left = stripBefore.front();
            drawnFrom.push_back(*left);
            ++departures;
        }
        if (strip.back() != stripBefore.back()) {
            const int32_t joined = strip.back();
            ++joins;
            ASSERT_GE(drawnFrom.size(), 2u);
            EXPECT_NE(joined, drawnFrom.back()) << "the last entry was drawn, step " << step;
            EXPECT_NE(std::find(drawnFrom.begin(), drawnFrom.end(), joined), drawnFrom.end());
            ExpectPlacedAsAuthored(*preview, joined);
            // One cell after the far end of the panel area it follows.
            const int32_t before = strip[strip.size() - 2];
            EXPECT_NEAR(X(preview->areas[static_cast<size_t>(joined)]->blocks.front()),
                        FarEnd(*preview, before) + kCell, 1e-3f);
            if (builtBeforeStep[static_cast<size_t>(joined)]) ++reused;
        }
        if (left) {
            ASSERT_FALSE(preview->randomList.empty());
            EXPECT_EQ(preview->randomList.back(), *left) << "step " << step;
        }

        if (step >= 2) {  // the strip is full from the second step on
            EXPECT_GE(FarEnd(*preview, strip.front()), -bound) << "step " << step;
            EXPECT_GE(FarEnd(*preview, strip.back()), bound) << "step " << step;
            const auto [lo, hi] = GroundAround(*preview, 0);
            EXPECT_LT(lo, -bound) << "step " << step;
            EXPECT_GT(hi, bound) << "step " << step;
        }
        // Nodes (and their block objects) are made only when a panel area is first built.
        const size_t built = BuiltNodes(*preview);
        ASSERT_EQ(ground->BlockNodeCount() - nodesBefore, built - builtBefore) << "step " << step;
        ASSERT_EQ(app->scene().ObjectCount() - objectsBefore, built - builtBefore);
        if (HasFailure()) break;
    }
    // 600 s at 5 units per second: about fifty panel areas have passed, most of them reused.
    EXPECT_GT(departures, 40u);
    EXPECT_GE(joins, departures);
    EXPECT_GT(reused, 30u);
    EXPECT_EQ(BuiltNodes(*preview), NodesOutOfPool());
}

// A preview data asset with only two panel areas: once both are on the strip nothing is left
// to draw, and the one that leaves is the only entry, drawn at once.
TEST_F(PreviewManagerTest, TwoPanelAreasTakeTurnsAndNeverReadAnEmptyList) {
    preview->Destroy();
    HomeScenePanelAreaPreviewAsset two;
    two.homeScenePanelAreas = {preview->previewSO->homeScenePanelAreas[0],
                               preview->previewSO->homeScenePanelAreas[1]};
    PreviewManager small;
    small.previewSO = &two;
    small.randomList = {0, 1};
    small.Show();
    const size_t nodes = ground->BlockNodeCount();
    small.FixedStep();
    EXPECT_EQ(small.scenePreviewAreaIndex, (std::vector<int32_t>{1, 0}));
    EXPECT_TRUE(small.randomList.empty());
    EXPECT_EQ(ground->BlockNodeCount(), nodes + two.homeScenePanelAreas[0].levelMapDatas.size());

    int turns = 0;
    for (int step = 0; step < 3000; ++step) {
        const int32_t oldest = small.scenePreviewAreaIndex.front();
        small.FixedStep();
        ExpectEachIndexOnce(small);
        if (small.scenePreviewAreaIndex.front() != oldest) {
            ++turns;
            // Left and joined in the same step: the only entry, i = 0.
            EXPECT_EQ(small.scenePreviewAreaIndex.back(), oldest);
            EXPECT_TRUE(small.randomList.empty());
            ExpectPlacedAsAuthored(small, oldest);
        }
    }
    EXPECT_GE(turns, 4);  // 300 units at 60 per turn
    EXPECT_EQ(ground->BlockNodeCount(), nodes + two.homeScenePanelAreas[0].levelMapDatas.size());
    small.Destroy();
}

TEST_F(PreviewManagerTest, DestroyGivesEveryNodeToTheGroundPoolOnce) {
    StepFrames(61);
    std::vector<BlockNode*> nodes;
    std::vector<Vector3> where;
    for (const auto& area : preview->areas)
        if (area)
            for (BlockNode* node : area->blocks) {
                nodes.push_back(node);
                where.push_back(node->GO->transform()->position());
            }
    ASSERT_EQ(nodes.size(), 45u);
    const size_t poolBefore = ground->blockNodePool.Count();
    const size_t hooksBefore = flow->FixedUpdateAction.Count();

    engine::Debug::SetEnabled(true);
    test::LogCapture log;
    preview->Destroy();

    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "blockNodePool==PreviewManager(归还前):" + std::to_string(poolBefore),
                             "blockNodePool==PreviewManager(归还后):" +
                                 std::to_string(poolBefore + nodes.size())}));
    // Queued at the tail, panel area by panel area, each node in its cell order.
    ASSERT_EQ(ground->blockNodePool.Count(), poolBefore + nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(ground->blockNodePool.Peek(poolBefore + i), nodes[i]);
        EXPECT_EQ(nodes[i]->mf->mesh(), nullptr);
        EXPECT_EQ(nodes[i]->mc->sharedMesh(), nullptr);
        EXPECT_EQ(nodes[i]->GO->transform()->parent(), nullptr);
        EXPECT_EQ(nodes[i]->GO->transform()->position(), where[i]);
    }
    EXPECT_TRUE(preview->areas.empty());
    EXPECT_TRUE(preview->scenePreviewAreaIndex.empty());
    EXPECT_TRUE(preview->randomList.empty());
    EXPECT_EQ(flow->FixedUpdateAction.Count(), hooksBefore - 1);
    EXPECT_EQ(preview->previewManagerGO->transform()->childCount(), 0u);

    // Stopped: the empty root no longer moves.
    const Vector3 rootAt = preview->previewManagerGO->transform()->position();
    StepFrames(12);
    EXPECT_EQ(preview->previewManagerGO->transform()->position(), rootAt);

    // A second call finds nothing to do.
    log.lines.clear();
    const size_t poolAfter = ground->blockNodePool.Count();
    preview->Destroy();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(ground->blockNodePool.Count(), poolAfter);
    EXPECT_EQ(flow->FixedUpdateAction.Count(), hooksBefore - 1);

    // Nor does a manager that was never shown.
    PreviewManager unshown;
    unshown.Destroy();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(ground->blockNodePool.Count(), poolAfter);
}

// The game state destroys the preview on entering; its surface build then takes the
// preview's nodes from the pool (early in the fill, so they lie among the first 750).
TEST_F(PreviewManagerTest, TheGroundOfTheGameTakesThePreviewNodes) {
    StepFrames(3);
    std::vector<BlockNode*> nodes;
    for (const auto& area : preview->areas)
        if (area) nodes.insert(nodes.end(), area->blocks.begin(), area->blocks.end());
    ASSERT_EQ(nodes.size(), 45u);
    const auto& records = *ground->levelMapDatas;
    ASSERT_GT(records.size(), ground->blockNodePool.Count() + nodes.size());

    flow->ChangeState(GameFlowStateEnum::GameState);
    EXPECT_TRUE(preview->areas.empty());
    const auto& cells = ground->blockNodeList;
    ASSERT_EQ(cells.size(), records.size());
    for (BlockNode* node : nodes) {
        const auto at = std::find(cells.begin(), cells.end(), node);
        ASSERT_NE(at, cells.end()) << "a preview node was not taken by the ground";
        const LevelMapData& d = records[static_cast<size_t>(at - cells.begin())];
        const Vector3 pos(static_cast<float>(d.pos.x), 0, static_cast<float>(d.pos.y));
        EXPECT_EQ(node->GO->transform()->parent(), nullptr);
        EXPECT_EQ(node->GO->transform()->position(), pos);
        EXPECT_EQ(node->mf->mesh(), ground->originMeshs[0].get());
    }
    // No node serves twice (a node queued twice would be taken twice).
    EXPECT_EQ(std::set<BlockNode*>(cells.begin(), cells.end()).size(), cells.size());

    // Later entries of the game state find the preview gone.
    const size_t pool = ground->blockNodePool.Count();
    preview->Destroy();
    EXPECT_EQ(ground->blockNodePool.Count(), pool);
}

// The home camera, at the portrait reference size, sees nothing but the strip: every screen
// corner looks at ground inside the strip's depth and inside the x range it always covers.
TEST_F(PreviewManagerTest, HomeCameraLooksAtTheStripOnly) {
    app->Step();
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->pixelWidth(), 720);
    ASSERT_EQ(camera->pixelHeight(), 1280);
    float zMin = 1e9f, zMax = -1e9f;
    for (float sx : {0.0f, 720.0f})
        for (float sy : {0.0f, 1280.0f}) {
            const engine::Ray ray = camera->ScreenPointToRay({sx, sy});
            ASSERT_LT(ray.direction.y, 0) << "a screen corner sees the sky";
            const Vector3 hit = ray.GetPoint(-ray.origin.y / ray.direction.y);
            EXPECT_GT(hit.x, -50) << sx << "," << sy;
            EXPECT_LT(hit.x, 50) << sx << "," << sy;
            EXPECT_GT(hit.z, -50) << sx << "," << sy;
            EXPECT_LT(hit.z, 50) << sx << "," << sy;
            zMin = std::min(zMin, hit.z);
            zMax = std::max(zMax, hit.z);
        }
    // Most of the strip's depth is in view, not a close-up of part of it.
    EXPECT_GT(zMax - zMin, 80);
}

}  // namespace
}  // namespace game
