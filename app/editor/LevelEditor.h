#pragma once
// LevelEditor: sinkhole --edit. The town in the game's own renderer, seen from above, with
// Dear ImGui tools over it. Every ground cell is an EditorPanel showing its atlas tile, turn
// and area number; the home screen's panel areas lie to the east of the town, numbered.
// Every placed object is its model with an EditorObject. Sub-area bounds, the hole's start
// point of every area and the animals placed in the areas are drawn over the view.
//
// Tools (left window): cells — click a cell, shift-drag a rectangle, set tile, turn, layer
// and area; objects — a palette by table (read from the tables, so new rows appear by
// themselves), a target list (buildings, props, or an area's sub-area), grid snap; place
// with a click, select with a click, move, turn, scale, delete; areas — each sub-area's
// bound and each area's start point. Problems of the data are listed as you edit; an edit
// that would add one is refused and says why. Ctrl+Z / Ctrl+Y undo and redo, Ctrl+S saves
// (LevelDocument). View: WASD or arrows pan, the wheel zooms, right-drag pans.
//
// An AppModule of a windowed App; main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/platform/App.h"
#include "game/LevelEdit/LevelDocument.h"

namespace engine {
class Camera;
class GameObject;
class Mesh;
}  // namespace engine

namespace game {
class EditorPanel;
}

namespace editor {

class ImGuiLayer;

class LevelEditor final : public engine::AppModule {
public:
    enum class Tool { Cells, Objects, Areas };
    enum class ObjectAction { Place, Select, Move };

    // Loads the editor scene and the level data under `resourceRoot` into `app`, which
    // must have a window. std::runtime_error / engine::ResourceError on bad data.
    LevelEditor(engine::App& app, std::string resourceRoot);
    ~LevelEditor() override;
    // Lets go of the window's UI; call before the App goes (modules go in order, the
    // renderer and its window first). The editor draws nothing afterwards.
    void Shutdown();

    int Order() const override { return 3000; }  // over the scene and the canvases
    void Render() override;

    // What the tools work on; public for tests and scripts.
    struct CellSelection {
        int panel = -1;               // -1: the town's cells; else that panel area's
        engine::Vector2Int from, to;  // cell centres (the panel's own, for a panel)
        bool any = false;
    };
    struct CellTool {
        bool setTile = true, setRotate = true, setLayer = false, setArea = false;
        int tile[2] = {0, 0};
        int rotate = 0, layer = 5, area = 0;
    };
    struct ObjectTool {
        int table = 0;
        int key = 0;        // index into the table's keys
        int target = 0;     // 0 buildings, 1 props, then the areas' sub-areas in order
        float snap = 1.0f;  // grid (world units); 0: none
        float yaw = 0, scale = 1;
        ObjectAction action = ObjectAction::Place;
    };
    Tool tool = Tool::Cells;
    CellSelection cells;
    CellTool cellTool;
    ObjectTool objectTool;
    int selectedObject = -1;  // index in the target list

    game::LevelDocument& document() { return document_; }
    const std::string& lastError() const { return lastError_; }
    // The panel of town cell `index` (blockNode order).
    game::EditorPanel* townPanel(size_t index) const;
    engine::Camera* camera() const { return camera_; }

    // A click on the view at `screen` (pixels, origin bottom-left), with shift held or not.
    void ClickAt(engine::Vector2 screen, bool shift);
    // Applies the cell tool to the selection, an edit to the document; false (lastError) if
    // refused.
    bool ApplyCellTool();
    bool Apply(const game::OrderedJson& edit);
    bool Undo();
    bool Redo();
    bool Save();
    // Where the view's line through `screen` meets the ground.
    bool GroundAt(engine::Vector2 screen, engine::Vector3& ground) const;

private:
    struct PanelArea {
        engine::Vector3 offset;  // where the panel area's local origin lies in the view
    };
    void BuildCells();
    void SyncCells();
    void BuildObjects();
    void AfterChange();
    void HandleViewInput();
    void DrawOverlay();
    void DrawTools();
    void DrawCellTool();
    void DrawObjectTool();
    void DrawAreaTool();
    void DrawProblems();
    game::OrderedJson TargetList() const;  // {"list": ...} or {"area": a, "subArea": s}
    const game::OrderedJson& TargetObjects() const;
    std::vector<std::string> TargetNames() const;
    bool FindCell(engine::Vector3 ground, int& panel, engine::Vector2Int& pos) const;
    engine::Vector3 PanelOffset(int panel) const;

    engine::App& app_;
    std::string root_;
    game::LevelDocument document_;
    std::unique_ptr<ImGuiLayer> imgui_;
    engine::Camera* camera_ = nullptr;
    std::shared_ptr<engine::Mesh> quad_;
    engine::GameObject* panelTemplate_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> townCells_;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> panelCells_;
    std::vector<engine::Ref<engine::GameObject>> objects_;
    std::array<game::OrderedJson, 6> tables_;
    std::array<std::vector<std::string>, 6> keys_;  // sorted
    std::vector<game::Problem> problems_;
    std::string lastError_, status_;
    bool dragging_ = false;
    engine::Vector2Int dragFrom_;
    int dragPanel_ = -1;
};

}  // namespace editor
