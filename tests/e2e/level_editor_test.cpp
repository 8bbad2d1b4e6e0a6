// The level editor drawn for real (offscreen GLES) on a copy of the town: a cell picked by
// a click on the view, the cell tool applied and undone, an object placed
// from the palette, a refused edit, and a screenshot to look at.
#include "app/editor/LevelEditor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "game/Scripts/LevelCreate/EditorPanel.h"
#include "tests/GlDriverLeaks.h"
#include "tests/engine/render/TempResources.h"
#include "tests/game/LevelEdit/LevelEditTestSupport.h"

namespace editor {
namespace {

using Json = game::OrderedJson;

class LevelEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppConfig config;
        config.headless = false;
        config.windowWidth = 1280;
        config.windowHeight = 800;
        app = std::make_unique<engine::App>(config);
        auto module = std::make_unique<LevelEditor>(*app, town.root());
        editor = module.get();
        app->AddModule(std::move(module));
        Frames(2);
    }
    void TearDown() override {
        editor->Shutdown();
        app.reset();
        engine::Debug::SetEnabled(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step(1.0 / 60.0);
    }
    // Screen pixels (origin bottom-left) of a ground point.
    engine::Vector2 OnScreen(engine::Vector3 world) const {
        const engine::Vector3 s = editor->camera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A left click on the view at `screen`, as the editor takes it from ImGui's mouse state.
    // (Offscreen SDL has no pointer, so ImGui would not see a pushed click's position.)
    void Click(engine::Vector2 screen) {
        editor->ClickAt(screen, false);
        Frames(1);
    }
    size_t IndexOf(int x, int z) const {
        const Json& cells = editor->document().data().scene()["blockNode"];
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i]["pos"][0] == x && cells[i]["pos"][1] == z) return i;
        return cells.size();
    }

    game::test::TownCopy town{true};
    testsupport::ResourceRoot root{town.root()};
    std::unique_ptr<engine::App> app;
    LevelEditor* editor = nullptr;
};

TEST_F(LevelEditorTest, PickACellSetItsTileUndoAndPlaceAnObject) {
    // Every cell is a panel showing its record.
    const size_t index = IndexOf(290, 110);
    ASSERT_LT(index, 750u);
    game::EditorPanel* panel = editor->townPanel(index);
    ASSERT_NE(panel, nullptr);
    const Json before = editor->document().data().scene()["blockNode"][index];
    EXPECT_EQ(panel->uvOffset.x, before["uvOffset"][0].get<int>());

    // A click on the cell selects it.
    Click(OnScreen({288, 0, 112}));
    ASSERT_TRUE(editor->cells.any);
    EXPECT_EQ(editor->cells.panel, -1);
    EXPECT_EQ(editor->cells.from, engine::Vector2Int(290, 110));
    EXPECT_EQ(editor->cells.to, engine::Vector2Int(290, 110));

    editor->cellTool.tile[0] = 4;
    editor->cellTool.tile[1] = 2;
    editor->cellTool.rotate = 1;
    ASSERT_TRUE(editor->ApplyCellTool()) << editor->lastError();
    Frames(1);
    EXPECT_EQ(panel->uvOffset, engine::Vector2Int(4, 2));
    engine::MaterialPropertyBlock block;
    panel->rendererP->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat("_OffsetX"), 512);
    EXPECT_EQ(block.GetInt("_Sin"), 1);
    ASSERT_TRUE(editor->Undo());
    EXPECT_EQ(editor->document().data().scene()["blockNode"][index], before);
    EXPECT_EQ(panel->uvOffset.x, before["uvOffset"][0].get<int>());
    ASSERT_TRUE(editor->Redo());
    EXPECT_EQ(panel->uvOffset, engine::Vector2Int(4, 2));

    // A refused edit says why and changes nothing.
    editor->cellTool.setLayer = true;
    editor->cellTool.layer = 7;
    editor->cells.from = {-190, -190};
    editor->cells.to = {390, 290};
    EXPECT_FALSE(editor->ApplyCellTool());
    EXPECT_NE(editor->lastError().find("block nodes"), std::string::npos) << editor->lastError();
    EXPECT_EQ(editor->document().EditCount(), 1u);

    // An object from the palette, placed on the grid with a click.
    editor->tool = LevelEditor::Tool::Objects;
    editor->objectTool.table = 3;  // props
    editor->objectTool.key = 0;
    editor->objectTool.target = 1;
    editor->objectTool.snap = 5;
    const size_t props = editor->document().data().scene()["propsData"].size();
    Click(OnScreen({251.5f, 0, 148.9f}));
    ASSERT_EQ(editor->document().data().scene()["propsData"].size(), props + 1)
        << editor->lastError();
    const Json& placed = editor->document().data().scene()["propsData"].back();
    EXPECT_EQ(placed["position"], Json::parse("[250.0, 0.0, 150.0]"));
    EXPECT_EQ(placed["configID"], 3);

    // Back to the cell: the selection is drawn; the screenshot is for a person to look at.
    editor->tool = LevelEditor::Tool::Cells;
    editor->cells = {-1, {270, 90}, {310, 130}, true};
    auto* render = app->GetModule<engine::RenderModule>();
    render->CaptureNextFrame();
    Frames(1);
    const engine::Bitmap& frame = render->capturedFrame();
    const std::string path =
        (std::filesystem::temp_directory_path() / "sinkhole_level_editor.png").string();
    ASSERT_TRUE(frame.WritePng(path));
    std::printf("screenshot: %s\n", path.c_str());
    // The outline's top-left corner is yellow.
    const engine::Vector2 corner = OnScreen({260, 0, 140});
    bool yellow = false;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = static_cast<int>(corner.x) + dx, y = static_cast<int>(corner.y) + dy;
            const uint8_t* px = &frame.rgba[static_cast<size_t>((y * frame.width + x) * 4)];
            yellow = yellow || (px[0] > 200 && px[1] > 200 && px[2] < 80);
        }
    EXPECT_TRUE(yellow);

    std::string error;
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(game::LevelDocument::ReadEdits(town.EditsFile(), false).size(), 2u);
}

}  // namespace
}  // namespace editor
