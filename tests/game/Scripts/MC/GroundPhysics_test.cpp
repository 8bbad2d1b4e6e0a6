// The ground's collision follows what it shows: a box resting on the ground falls through the
// hole once the hole opens under it (asleep or not), and one beside the hole stays put.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Scripts/PreviewManager.h"
#include "tests/game/Scripts/MC/GroundTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

class GroundPhysicsTest : public test::GroundFixture {
protected:
    void SetUp() override {
        test::GroundFixture::SetUp();
        // The home preview's strip lies where these cells go; the game state takes it away
        // before the ground is played on.
        framework->previewManager->Destroy();
    }
    // A box of edge `edge` dropped from just above the ground at (x, z).
    engine::Rigidbody* Box(float x, float z, float edge) {
        engine::GameObject* go = engine::GameObject::Create("Box");
        go->transform()->SetPosition(Vector3(x, edge / 2 + 0.05f, z));
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(edge, edge, edge));
        return go->AddComponent<engine::Rigidbody>();
    }
    static float Height(const engine::Rigidbody* body) { return body->transform()->position().y; }
    // The rebuild running every frame with the hole far away: the plain ground.
    void StartRebuild(std::vector<BlockNode*> cells) {
        ground->blockNodeList = std::move(cells);
        PlaceHole(Vector3(100000, 100000, 100000), 0);
        ground->startPlay = true;
    }
    // Seconds of play at the App's frame time.
    void Play(float seconds) { StepFrames(static_cast<int>(seconds * 60)); }
};

TEST_F(GroundPhysicsTest, BoxRestingOnACellFallsWhenTheHoleOpensUnderIt) {
    BlockNode* cell = Cell(Vector3(0, 0, 0), 0);
    cell->TopShow();
    StartRebuild({cell});
    engine::Rigidbody* over = Box(9.2f, 9.2f, 0.6f);  // where the hole will be
    engine::Rigidbody* beside = Box(-5, -5, 0.6f);
    Play(4);
    ASSERT_NEAR(Height(over), 0.3f, 0.05f) << "resting on the ground";
    ASSERT_TRUE(over->IsSleeping());
    ASSERT_NEAR(Height(beside), 0.3f, 0.05f);

    // Corner 2 inside a small hole: the cell is cut along (9.4, 10)-(10, 9.4), short of the
    // box, which stays (and falls asleep again).
    PlaceHole(Vector3(10, 0, 10), 0.6f);
    Play(3);
    ASSERT_EQ(Shows(cell), cell->mesh.get());
    ASSERT_NEAR(Height(over), 0.3f, 0.05f);
    ASSERT_TRUE(over->IsSleeping());
    // The hole grows: the same mesh, cut anew along (6, 10)-(10, 6), under the box.
    PlaceHole(Vector3(10, 0, 10), 4);
    Play(1.5f);
    EXPECT_EQ(Shows(cell), cell->mesh.get());
    EXPECT_LT(Height(over), -2.0f) << "fell through the hole";
    EXPECT_NEAR(Height(beside), 0.3f, 0.05f) << "the ground around the hole still holds";
}

TEST_F(GroundPhysicsTest, BoxOnARefinedCellFallsThroughASmallHole) {
    BlockNode* cell = Cell(Vector3(0, 0, 0), 0, 7);
    cell->CreateChild(-1);  // down to level 6
    cell->TopShow();
    StartRebuild({cell});
    engine::Rigidbody* over = Box(2.1f, 3.1f, 0.2f);
    engine::Rigidbody* beside = Box(3.4f, 3.1f, 0.2f);
    Play(4);
    ASSERT_NEAR(Height(over), 0.1f, 0.05f);
    ASSERT_NEAR(Height(beside), 0.1f, 0.05f);

    // A hole of radius 0.6 is handed down to the finest cells around it; the top-level cell
    // shows nothing, its children carry the ground.
    PlaceHole(Vector3(2.1f, 0, 3.1f), 0.6f);
    Play(1.5f);
    EXPECT_EQ(Shows(cell), nullptr);
    EXPECT_LT(Height(over), -2.0f) << "fell through the hole";
    EXPECT_NEAR(Height(beside), 0.1f, 0.05f) << "held by the refined cells beside the hole";

    // The hole moves on: the cell shows its whole square again and holds what lands there.
    PlaceHole(Vector3(100000, 100000, 100000), 0);
    engine::Rigidbody* after = Box(2.1f, 3.1f, 0.2f);
    Play(2);
    EXPECT_EQ(Shows(cell), Template(0));
    EXPECT_NEAR(Height(after), 0.1f, 0.05f) << "the ground is back where the hole was";
}

}  // namespace
}  // namespace game
