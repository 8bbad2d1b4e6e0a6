#pragma once
// Shared by the ground tests: the game as it starts (the ground manager exists and fills its
// pool), a hole the manager cuts around, and helpers to place cells and read what they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/Scripts/MC/BlockNode.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/Player/PlayerController.h"
#include "tests/game/GameTestSupport.h"

namespace game {

// Reaches the cut polygon directly, for corner patterns no circle produces.
class BlockNodeTestAccess {
public:
    static void Temp(BlockNode& node) { node.Temp(); }
};

namespace test {

class GroundFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ground = MarchingCube::Instance;
        ASSERT_NE(ground, nullptr);
        hole = engine::GameObject::Create("Hole")->AddComponent<PlayerController>();
        ground->playerController = hole;
        log = std::make_unique<LogCapture>();
    }
    void TearDown() override {
        log.reset();
        GameFixture::TearDown();
    }

    // The hole as the rebuild reads it: its transform and radius, and the manager's radius.
    void PlaceHole(engine::Vector3 centre, float r) {
        hole->transform()->SetPosition(centre);
        hole->pos = centre;  // the hole writes its own position back every frame
        hole->radius = r;
        ground->radius = r;
    }
    BlockNode* Cell(engine::Vector3 pos, int32_t level, int32_t childLayer = 0) {
        BlockNode* node = ground->GetBlockNode();
        node->SetData(pos, level, engine::Vector2(0, 0), 0, childLayer);
        return node;
    }
    // One decision of `node` for a hole placed at `centre` with radius `r`.
    void Decide(BlockNode* node, engine::Vector3 centre, float r) {
        PlaceHole(centre, r);
        node->CreateMesh(centre, r);
    }
    const engine::Mesh* Template(int32_t level) const {
        return ground->originMeshs[static_cast<size_t>(level)].get();
    }
    // What the cell shows, which is also what it collides with.
    static const engine::Mesh* Shows(const BlockNode* node) {
        EXPECT_EQ(node->mc->sharedMesh(), node->mf->mesh());
        return node->mf->mesh();
    }
    bool Marked(const BlockNode* node) const {
        const auto& list = ground->newBlockNode;
        return std::find(list.begin(), list.end(), node) != list.end();
    }
    // Every node below `node`, depth first, parents before children.
    static void ForEachDescendant(const BlockNode* node, const std::function<void(BlockNode*)>& f) {
        for (BlockNode* child : node->childs) {
            f(child);
            ForEachDescendant(child, f);
        }
    }
    static size_t DescendantCount(const BlockNode* node) {
        size_t n = 0;
        ForEachDescendant(node, [&](BlockNode*) { ++n; });
        return n;
    }
    // Nodes below a cell of `level` split with depth `depth`: levels level + 1 .. min(level +
    // depth - 1, 6), each child level n x n times the one above (n = 4 from level 4 to 5).
    static size_t SplitNodes(int32_t level, int32_t depth) {
        size_t total = 0, perCell = 1;
        for (int32_t l = level; l < std::min(level + depth - 1, 6); ++l) {
            perCell *= l == 4 ? 16 : 4;
            total += perCell;
        }
        return total;
    }
    // Nodes taken for a split: from the pool and, once it is empty, newly made.
    size_t NodesInUse() const { return ground->BlockNodeCount() - ground->blockNodePool.Count(); }

    // Lines written while the debug log is on (the framework switches it off at start).
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : log->lines)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    MarchingCube* ground = nullptr;
    PlayerController* hole = nullptr;
    std::unique_ptr<LogCapture> log;
};

}  // namespace test
}  // namespace game
