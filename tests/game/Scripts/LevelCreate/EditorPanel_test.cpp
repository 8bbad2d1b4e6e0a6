// The editor's cell panel: the shader values it hands to its renderer and its area label.
#include "game/Scripts/LevelCreate/EditorPanel.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

// Builds a panel object by hand, lets the panel start up, then reads back the property block left
// on its renderer and the text put on its label. MakePanel keeps the order this needs: renderer
// and label first, then the panel, its fields, and activation last. Block goes through the panel's
// own rendererP, so it needs a panel that found a renderer. The tests cover tile and turn values,
// a second run after the fields were edited, and a panel lacking its label or its renderer.
class EditorPanelTest : public ::testing::Test {
protected:
    // A panel object with a renderer and, when asked, a label on a child; the panel is
    // added last, so it finds both when created.
    EditorPanel* MakePanel(bool withLabel, engine::Vector2Int uvOffset = {}, int32_t rotate = 0) {
        engine::GameObject* go = engine::GameObject::Create("Panel");
        go->AddComponent<engine::MeshRenderer>();
        if (withLabel) {
            engine::GameObject* label = engine::GameObject::Create("Label");
            label->transform()->SetParent(go->transform(), false);
            label->AddComponent<engine::Text>();
        }
        // Fields first, as a prefab sets them before the panel is created.
        go->SetActive(false);
        auto* panel = go->AddComponent<EditorPanel>();
        panel->uvOffset = uvOffset;
        panel->rotate = rotate;
        panel->firstPlayAreaIndex_cloudMask = 3;
        go->SetActive(true);
        return panel;
    }
    static engine::MaterialPropertyBlock Block(const EditorPanel& panel) {
        engine::MaterialPropertyBlock block;
        panel.rendererP->GetPropertyBlock(block);
        return block;
    }

    engine::App app;
};

TEST_F(EditorPanelTest, HandsTheTileAndTheTurnToItsRenderer) {
    struct Row {
        engine::Vector2Int uvOffset;
        int32_t rotate;
        float offsetX, offsetY;
        int sin, cos;
    };
    // A tile is 128 pixels wide, so {2, 5} gives offsets 2 * 128 = 256 and 5 * 128 = 640. A turn
    // is a quarter circle: 3 means 270 degrees, sine -1 and cosine 0. Turn -1 must come out like 3
    // and turn 6 like 2, so a bare C++ remainder, which leaves -1 negative, is not enough.
    const Row rows[] = {
        {{2, 5}, 3, 256, 640, -1, 0}, {{0, 0}, 0, 0, 0, 0, 1},       {{7, 3}, 1, 896, 384, 1, 0},
        {{1, 2}, 2, 128, 256, 0, -1}, {{1, 2}, -1, 128, 256, -1, 0},  // turns are taken mod 4
        {{1, 2}, 6, 128, 256, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rotate);
        EditorPanel* panel = MakePanel(true, row.uvOffset, row.rotate);
        ASSERT_NE(panel->rendererP, nullptr);
        const engine::MaterialPropertyBlock block = Block(*panel);
        EXPECT_EQ(block.GetFloat("_OffsetX"), row.offsetX);
        EXPECT_EQ(block.GetFloat("_OffsetY"), row.offsetY);
        EXPECT_EQ(block.GetFloat("_Count"), 128);
        EXPECT_EQ(block.GetInt("_Sin"), row.sin);
        EXPECT_EQ(block.GetInt("_Cos"), row.cos);
    }
}

TEST_F(EditorPanelTest, ShowsItsAreaNumberAndAppliesEditsWhenRunAgain) {
    EditorPanel* panel = MakePanel(true);
    ASSERT_NE(panel->text, nullptr);
    EXPECT_EQ(panel->text->text(), "3");
    panel->firstPlayAreaIndex_cloudMask = 12;
    panel->uvOffset = {4, 1};
    // The edits above are plain field writes, so both methods run again before the label is
    // expected to read 12 and the offset 4 * 128 = 512.
    panel->ChangeText();
    panel->UVOffsetChange();
    EXPECT_EQ(panel->text->text(), "12");
    EXPECT_EQ(Block(*panel).GetFloat("_OffsetX"), 512);
}

TEST_F(EditorPanelTest, WithoutALabelOrARendererNothingBreaks) {
    test::LogCapture log;
    // Logging has to be on here: with it off, an empty log would not prove that a missing label
    // goes unreported.
    engine::Debug::SetEnabled(true);
    EditorPanel* unlabelled = MakePanel(false, {2, 5}, 3);
    EXPECT_EQ(unlabelled->text, nullptr);
    EXPECT_EQ(Block(*unlabelled).GetFloat("_OffsetX"), 256);
    EXPECT_TRUE(log.lines.empty());

    engine::GameObject* bare = engine::GameObject::Create("Bare");
    // This object is already active, so the panel starts up within AddComponent and has logged its
    // message by the next line.
    auto* panel = bare->AddComponent<EditorPanel>();
    EXPECT_EQ(panel->rendererP, nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no mesh renderer"), std::string::npos);
}

}  // namespace
}  // namespace game
