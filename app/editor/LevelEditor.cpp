/*
 * Shows the level document as a 3D scene and turns mouse, keyboard and widget input into edits of
 * it. The tools build an edit as a JSON object and pass it to Apply; if the document accepts it,
 * the scene objects and the problem list are refreshed from the document's data, otherwise the
 * reason is kept for the Checks window. Undo and redo end in the same refresh. Picking and the
 * overlay read the document and not the scene objects, which serve for display. Render runs one
 * frame and needs the ImGui layer, which lives from the constructor until Shutdown.
 */
#include "app/editor/LevelEditor.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/editor/ImGuiLayer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Prefab.h"
#include "game/Scripts/LevelCreate/EditorObject.h"
#include "game/Scripts/LevelCreate/EditorPanel.h"
#include "game/Scripts/MyHelp.h"

namespace editor {

namespace {

using Json = game::OrderedJson;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

constexpr float kCell = 20;  // top-level cell edge (world units)
constexpr float kHalf = kCell / 2;
// The arrays of six here run in parallel, and their index is the configID stored with an object.
// An object with configID 3 has its row in Excel/PropsConfig.json and its model under Model/Prop/,
// so a change of order in one array must be made in the others, and would give the objects already
// stored another table.
constexpr const char* kTableFiles[6] = {"Excel/BallsConfig.json",    "Excel/BuildingsConfig.json",
                                        "Excel/NaturesConfig.json",  "Excel/PropsConfig.json",
                                        "Excel/VehiclesConfig.json", "Excel/AnimalConfig.json"};
constexpr const char* kTableNames[6] = {"Balls", "Buildings", "Natures",
                                        "Props", "Vehicles",  "Animals"};
constexpr const char* kModelFolders[6] = {"Model/Balls/", "Model/Buildings/", "Model/Natures/",
                                          "Model/Prop/",  "Model/Vehicle/",   "Model/Animals/"};
constexpr int kAnimalTable = 5;
// Panel areas lie east of the town, two columns of strips (60 x 100 units each).
constexpr float kPanelsX = 440, kPanelsTopZ = 250, kPanelStepX = 80, kPanelStepZ = 120;
constexpr float kPickRadius = 4;  // how near a click an object must stand (world units)

// Reports an unreadable file and malformed JSON alike as std::runtime_error. The constructor lets
// it pass, so a bad table keeps the editor from opening.
Json ReadJson(const std::string& path) {
    std::string text, error;
    if (!game::ReadTextFile(path, text, error)) throw std::runtime_error(error);
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        throw std::runtime_error(path + ": malformed JSON: " + e.what());
    }
}

// Rounds to the nearest multiple of the grid: 6.1 on a grid of 2.5 gives 2.44, rounded to 2, so 5.
// A grid of zero or less leaves the value as it is, which also avoids a division by zero.
float Snap(float v, float grid) {
    return grid > 0 ? std::round(v / grid) * grid : v;
}

ImU32 Colour(int r, int g, int b, int a = 255) {
    return IM_COL32(r, g, b, a);
}

// A cell's "pos" is its centre in whole world units; the second number is world z, although it
// lands in y here.
Vector2Int CellPos(const Json& cell) {
    return {cell["pos"][0].get<int>(), cell["pos"][1].get<int>()};
}

// Gives the turn about the vertical axis in degrees from a quaternion stored as x, y, z, w. It
// uses y and w alone, so the result is exact for a pure yaw: y = w = 0.7071 gives atan2 = 45
// degrees, doubled to 90.
float YawOf(const Json& rotation) {
    return static_cast<float>(2 * std::atan2(rotation[1].get<double>(), rotation[3].get<double>()) *
                              180 / 3.14159265358979323846);
}

}  // namespace

LevelEditor::LevelEditor(engine::App& app, std::string resourceRoot)
    : app_(app), root_(std::move(resourceRoot)), document_(root_) {
    auto* render = engine::RenderModule::Current();
    if (!render || !render->window()) throw std::runtime_error("the level editor needs a window");
    // The font's glyphs are chosen when the ImGui layer is built, so the area names have to be
    // collected from the document before that.
    std::string names;
    for (const Json& area : document_.data().scene()["areasData"])
        names += area["areaName"].get<std::string>();
    imgui_ = std::make_unique<ImGuiLayer>(*render->window(), names);
    for (size_t t = 0; t < 6; ++t) {
        tables_[t] = ReadJson(root_ + "/" + kTableFiles[t]);
        // The copy gives the keys a position, by which the palette and objectTool.key refer to
        // them.
        keys_[t].assign(document_.rules().keys[t].begin(), document_.rules().keys[t].end());
    }
    // The main camera comes with this scene, so the load has to precede the lookup.
    engine::PrefabLoader::LoadScene("Scenes/Editor");
    camera_ = engine::Camera::main();
    if (!camera_) throw std::runtime_error("Scenes/Editor has no main camera");
    // A flat square around the origin, one cell wide, so an instance placed at a cell's centre
    // covers 10 units to either side of it. The cells share this one mesh.
    const Vector3 vertices[] = {
        {-kHalf, 0, -kHalf}, {-kHalf, 0, kHalf}, {kHalf, 0, kHalf}, {kHalf, 0, -kHalf}};
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    const Vector2 uv[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad_ = std::make_shared<engine::Mesh>("EditorPanel");
    quad_->SetVertices(vertices, 4);
    quad_->SetTriangles(triangles, 6);
    quad_->SetUV(uv, 4);
    panelTemplate_ = engine::PrefabLoader::Load("Editor/EditorPanel");
    BuildCells();
    BuildObjects();
    problems_ = document_.Problems();
}

// Defined here, where ImGuiLayer is a complete type and can be destroyed.
LevelEditor::~LevelEditor() = default;

// Ends the ImGui layer ahead of the editor itself. The layer's destructor uses the window and its
// GL context, so both must still exist at this call. Render does nothing afterwards.
void LevelEditor::Shutdown() {
    imgui_.reset();
}

// -- scene ----------------------------------------------------------------------------------

Vector3 LevelEditor::PanelOffset(int panel) const {
    // Even panels go in the left column and odd ones in the right, with rows running towards
    // smaller z. Panel 3 is in column 1, row 1: x = 440 + 80 = 520, z = 250 - 120 = 130. Building,
    // picking and the overlay share this offset, which keeps clicks and frames on the drawn cells.
    return {kPanelsX + static_cast<float>(panel % 2) * kPanelStepX, 0,
            kPanelsTopZ - static_cast<float>(panel / 2) * kPanelStepZ};
}

// Creates one scene object per cell in the document's order. SyncCells later pairs object i with
// cell i, so that order must be kept. The cells are built once, and their values are filled in by
// the SyncCells call at the end.
void LevelEditor::BuildCells() {
    auto make = [&](const Json& cell, Vector3 offset) {
        const Vector2Int pos = CellPos(cell);
        engine::GameObject* go = engine::Instantiate(
            panelTemplate_,
            offset + Vector3(static_cast<float>(pos.x), 0, static_cast<float>(pos.y)),
            engine::Quaternion::Identity());
        go->GetComponent<engine::MeshFilter>()->SetSharedMesh(quad_);
        return engine::Ref<engine::GameObject>(go);
    };
    for (const Json& cell : document_.data().scene()["blockNode"])
        townCells_.push_back(make(cell, {}));
    const Json& panels = document_.data().preview();
    for (size_t p = 0; p < panels.size(); ++p) {
        panelCells_.emplace_back();
        for (const Json& cell : panels[p]["levelMapDatas"])
            panelCells_.back().push_back(make(cell, PanelOffset(static_cast<int>(p))));
    }
    SyncCells();
}

void LevelEditor::SyncCells() {
    auto sync = [](engine::GameObject* go, const Json& cell) {
        auto* panel = go->GetComponent<game::EditorPanel>();
        // The fields are written before the two calls at the end, so that those work on the new
        // values.
        panel->uvOffset = {cell["uvOffset"][0].get<int>(), cell["uvOffset"][1].get<int>()};
        panel->rotate = cell["rotate"].get<int>();
        panel->layer = cell["layer"].get<int>();
        panel->firstPlayAreaIndex = cell["firstPlayAreaIndex"].get<int>();
        // The document's cell is read for a single area number, which both panel fields take.
        panel->firstPlayAreaIndex_cloudMask = panel->firstPlayAreaIndex;
        panel->UVOffsetChange();
        panel->ChangeText();
    };
    const Json& town = document_.data().scene()["blockNode"];
    // Checking both sizes leaves surplus cells or objects alone when the counts differ, and an
    // object that is gone is skipped.
    for (size_t i = 0; i < townCells_.size() && i < town.size(); ++i)
        if (auto* go = townCells_[i].Get()) sync(go, town[i]);
    const Json& panels = document_.data().preview();
    for (size_t p = 0; p < panelCells_.size() && p < panels.size(); ++p)
        for (size_t i = 0; i < panelCells_[p].size() && i < panels[p]["levelMapDatas"].size(); ++i)
            if (auto* go = panelCells_[p][i].Get()) sync(go, panels[p]["levelMapDatas"][i]);
}

// Returns null for an index past the last town cell and for a cell whose object is gone.
game::EditorPanel* LevelEditor::townPanel(size_t index) const {
    engine::GameObject* go = index < townCells_.size() ? townCells_[index].Get() : nullptr;
    return go ? go->GetComponent<game::EditorPanel>() : nullptr;
}

// Destroys the placed objects and creates them again from the document, so it needs no knowledge
// of what changed and suits undo as well as edits. Entries that cannot be shown take no slot in
// objects_, so an index there does not match an index in a document list; selectedObject refers to
// the document list.
void LevelEditor::BuildObjects() {
    for (auto& ref : objects_)
        if (auto* go = ref.Get()) engine::Destroy(go);
    objects_.clear();
    auto place = [&](const Json& list) {
        for (const Json& o : list) {
            const int table = o["configID"].get<int>();
            const std::string id = o["id"].get<std::string>();
            // An entry with an unknown table or key stays in the document and merely gets no
            // model. The range test comes first because a negative number cast to size_t would
            // index far outside tables_.
            if (table < 0 || table > 5 || !tables_[static_cast<size_t>(table)].contains(id))
                continue;
            const std::string model =
                kModelFolders[table] +
                tables_[static_cast<size_t>(table)][id]["ModelName"].get<std::string>();
            engine::GameObject* prefab = engine::PrefabLoader::Load(model);
            const Json& p = o["position"];
            const Json& r = o["rotation"];
            const Json& s = o["scale"];
            engine::GameObject* go = engine::Instantiate(
                prefab, Vector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()),
                engine::Quaternion(r[0].get<float>(), r[1].get<float>(), r[2].get<float>(),
                                   r[3].get<float>()));
            go->SetName(id);
            go->transform()->SetLocalScale(
                {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()});
            // Placed as authored: nothing falls in the editor.
            for (auto* body : go->GetComponentsInChildren<engine::Rigidbody>(true))
                body->SetIsKinematic(true);
            go->AddComponent<game::EditorObject>();
            objects_.emplace_back(go);
        }
    };
    const Json& scene = document_.data().scene();
    place(scene["buildingsData"]);
    place(scene["propsData"]);
    for (const Json& area : scene["areasData"])
        for (const Json& sub : area["miniAreaDatas"]) place(sub["objectDatas"]);
}

// The full refresh, for object and area edits and for undo and redo, where the kind of change is
// not known here.
void LevelEditor::AfterChange() {
    SyncCells();
    BuildObjects();
    problems_ = document_.Problems();
}

// -- edits ----------------------------------------------------------------------------------

bool LevelEditor::Apply(const Json& edit) {
    // An empty string means the edit was accepted. A refusal returns before the refresh, and the
    // scene stays as it was.
    const std::string error = document_.Apply(edit);
    if (!error.empty()) {
        lastError_ = error;
        return false;
    }
    lastError_.clear();
    const std::string op = edit.value("op", "");
    // A cell edit changes no placed object, so the costly rebuild of the objects is skipped; the
    // checks still run again, as they cover cells too.
    if (op == "cell") {
        SyncCells();
        problems_ = document_.Problems();
    } else {
        AfterChange();
    }
    return true;
}

// selectedObject is left alone here and in Redo, although the list it points into may have become
// shorter. Code that reads the selection therefore compares it with the list's size first.
bool LevelEditor::Undo() {
    if (!document_.Undo()) return false;
    AfterChange();
    return true;
}

bool LevelEditor::Redo() {
    if (!document_.Redo()) return false;
    AfterChange();
    return true;
}

// A failed save shows up in the Checks window like a refused edit. The status text appears only
// while the document has no unsaved edits.
bool LevelEditor::Save() {
    std::string error;
    if (!document_.Save(error)) {
        lastError_ = error;
        return false;
    }
    status_ = "saved";
    return true;
}

// Builds one edit for the whole selected rectangle. Only ticked fields go in: with just "turn"
// ticked at 1 and town cells (0, 0) to (40, 20) selected, the edit is op "cell", at [0, 0], to
// [40, 20], rotate 1.
bool LevelEditor::ApplyCellTool() {
    if (!cells.any) {
        lastError_ = "select a cell first";
        return false;
    }
    // The JSON library reads a braced list of pairs that begin with a string as an object, and the
    // braced numbers below as arrays.
    Json edit = {{"op", "cell"}};
    // The town is marked by -1 in the selection and by a missing "panel" in the edit.
    if (cells.panel >= 0) edit["panel"] = cells.panel;
    edit["at"] = {cells.from.x, cells.from.y};
    edit["to"] = {cells.to.x, cells.to.y};
    if (cellTool.setTile) edit["uvOffset"] = {cellTool.tile[0], cellTool.tile[1]};
    if (cellTool.setRotate) edit["rotate"] = cellTool.rotate;
    if (cellTool.setLayer) edit["layer"] = cellTool.layer;
    // Area numbers are sent for town cells only; on a panel the ticked box has no effect.
    if (cellTool.setArea && cells.panel < 0) edit["firstPlayAreaIndex"] = cellTool.area;
    return Apply(edit);
}

// Turns the combo's flat index into the fields that address a list in an edit: 0 is buildings, 1
// is props, and from 2 on the sub-areas are counted through in document order. With areas of 2 and
// 3 sub-areas, target 5 becomes index 3, passes the first area as 1, and gives area 1, subArea 1.
Json LevelEditor::TargetList() const {
    if (objectTool.target == 0) return {{"list", "buildings"}};
    if (objectTool.target == 1) return {{"list", "props"}};
    int index = objectTool.target - 2;
    const Json& areas = document_.data().scene()["areasData"];
    for (size_t a = 0; a < areas.size(); ++a) {
        const int subs = static_cast<int>(areas[a]["miniAreaDatas"].size());
        if (index < subs) return {{"area", a}, {"subArea", index}};
        index -= subs;
    }
    // A target past the last sub-area falls back to the props.
    return {{"list", "props"}};
}

// Resolves the result of TargetList to the list itself, so the objects shown and picked are those
// an edit will address. The reference points into the document, so fetch it again after an edit.
const Json& LevelEditor::TargetObjects() const {
    const Json target = TargetList();
    const Json& scene = document_.data().scene();
    if (target.contains("list"))
        return scene[target["list"] == "buildings" ? "buildingsData" : "propsData"];
    return scene["areasData"][target["area"].get<size_t>()]["miniAreaDatas"]
                [target["subArea"].get<size_t>()]["objectDatas"];
}

// The order must match the counting in TargetList, since the position in this list becomes
// objectTool.target.
std::vector<std::string> LevelEditor::TargetNames() const {
    std::vector<std::string> names = {"buildings (whole town)", "props (whole town)"};
    const Json& areas = document_.data().scene()["areasData"];
    for (size_t a = 0; a < areas.size(); ++a)
        for (size_t s = 0; s < areas[a]["miniAreaDatas"].size(); ++s)
            names.push_back("area " + std::to_string(a) + " " +
                            areas[a]["areaName"].get<std::string>() + ", sub-area " +
                            std::to_string(s));
    return names;
}

// -- picking --------------------------------------------------------------------------------

bool LevelEditor::GroundAt(Vector2 screen, Vector3& ground) const {
    return game::MyHelp::ScreenPosToGround(*camera_, screen, ground);
}

// Searches the town first, then the panels, and returns the first hit; pos is relative to the
// panel, not to the world. Edges count as inside, so a point at x = 10 fits the cells centred at 0
// and at 20, and the earlier in the list wins. Without a hit the outputs are left unchanged.
bool LevelEditor::FindCell(Vector3 ground, int& panel, Vector2Int& pos) const {
    auto inside = [&](const Json& cell, Vector3 offset) {
        const Vector2Int p = CellPos(cell);
        return std::fabs(ground.x - offset.x - static_cast<float>(p.x)) <= kHalf &&
               std::fabs(ground.z - offset.z - static_cast<float>(p.y)) <= kHalf;
    };
    for (const Json& cell : document_.data().scene()["blockNode"])
        if (inside(cell, {})) {
            panel = -1;
            pos = CellPos(cell);
            return true;
        }
    const Json& panels = document_.data().preview();
    for (size_t p = 0; p < panels.size(); ++p)
        for (const Json& cell : panels[p]["levelMapDatas"])
            if (inside(cell, PanelOffset(static_cast<int>(p)))) {
                panel = static_cast<int>(p);
                pos = CellPos(cell);
                return true;
            }
    return false;
}

void LevelEditor::ClickAt(Vector2 screen, bool shift) {
    Vector3 ground;
    if (!GroundAt(screen, ground)) return;
    if (tool == Tool::Cells) {
        int panel = -1;
        Vector2Int pos;
        if (!FindCell(ground, panel, pos)) return;
        // Shift extends the rectangle within the same map only; in another panel, or with nothing
        // selected, the click starts a new selection.
        if (shift && cells.any && cells.panel == panel) {
            cells.to = pos;
        } else {
            cells = {panel, pos, pos, true};
            // The tool starts from the clicked cell's values.
            const Json& list =
                panel < 0 ? document_.data().scene()["blockNode"]
                          : document_.data().preview()[static_cast<size_t>(panel)]["levelMapDatas"];
            for (const Json& cell : list)
                if (CellPos(cell).x == pos.x && CellPos(cell).y == pos.y) {
                    cellTool.tile[0] = cell["uvOffset"][0].get<int>();
                    cellTool.tile[1] = cell["uvOffset"][1].get<int>();
                    cellTool.rotate = cell["rotate"].get<int>();
                    cellTool.layer = cell["layer"].get<int>();
                    cellTool.area = cell["firstPlayAreaIndex"].get<int>();
                }
        }
        // While the button stays down, HandleViewInput moves cells.to along with the mouse, but
        // only over cells of this panel.
        dragging_ = true;
        dragPanel_ = panel;
        return;
    }
    if (tool != Tool::Objects) return;
    // Snapping serves placing and moving; selecting measures from the unsnapped point.
    const float x = Snap(ground.x, objectTool.snap), z = Snap(ground.z, objectTool.snap);
    const Json& list = TargetObjects();
    switch (objectTool.action) {
        case ObjectAction::Place: {
            const auto& keys = keys_[static_cast<size_t>(objectTool.table)];
            if (keys.empty()) return;
            Json edit = TargetList();
            edit["op"] = "place";
            // The key index survives a change of table and may be too large for the new one: 40 in
            // a table of 10 keys is taken as 9. The empty list was ruled out above, so the upper
            // limit is at least 0.
            edit["id"] = keys[static_cast<size_t>(
                std::clamp(objectTool.key, 0, static_cast<int>(keys.size()) - 1))];
            edit["configID"] = objectTool.table;
            edit["position"] = {x, 0.0, z};
            edit["yaw"] = objectTool.yaw;
            edit["scale"] = objectTool.scale;
            // Selects the last entry of the list, which is fetched again because the edit has
            // changed it.
            if (Apply(edit)) selectedObject = static_cast<int>(TargetObjects().size()) - 1;
            break;
        }
        case ObjectAction::Select: {
            selectedObject = -1;
            // Starting from the pick radius rules out objects farther away, so a click on empty
            // ground clears the selection. Height is ignored, and on equal distance the later
            // entry wins.
            float best = kPickRadius;
            for (size_t i = 0; i < list.size(); ++i) {
                const Json& p = list[i]["position"];
                const float d =
                    std::hypot(p[0].get<float>() - ground.x, p[2].get<float>() - ground.z);
                if (d <= best) best = d, selectedObject = static_cast<int>(i);
            }
            if (selectedObject >= 0) {
                const Json& o = list[static_cast<size_t>(selectedObject)];
                // Loads the object's values into the tool, so that "Set yaw and scale" starts from
                // them. The x scale stands for all three axes, as an edit carries a single number.
                objectTool.yaw = YawOf(o["rotation"]);
                objectTool.scale = o["scale"][0].get<float>();
            }
            break;
        }
        case ObjectAction::Move: {
            if (selectedObject < 0 || static_cast<size_t>(selectedObject) >= list.size()) return;
            const Json& o = list[static_cast<size_t>(selectedObject)];
            Json edit = TargetList();
            edit["op"] = "move";
            edit["id"] = o["id"];
            // Id and position together tell the document which object is meant. The stored
            // position is copied as JSON, so it is not rounded through a float.
            edit["at"] = o["position"];
            // A click gives no height, so the object keeps its own; a newly placed one starts at
            // 0.
            edit["position"] = {x, o["position"][1], z};
            Apply(edit);
            break;
        }
    }
}

// -- frame ----------------------------------------------------------------------------------

void LevelEditor::Render() {
    if (!imgui_) return;
    // No widget call may come before this one. Input is handled ahead of the overlay so that the
    // markers are projected with the camera position just set.
    imgui_->NewFrame();
    HandleViewInput();
    DrawOverlay();
    DrawTools();
    DrawProblems();
    imgui_->Render();
}

void LevelEditor::HandleViewInput() {
    ImGuiIO& io = ImGui::GetIO();
    const float scale = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1;
    const float screenH = engine::Input::ScreenSize().y;
    // ImGui counts the mouse in window units with y downwards, the engine in pixels with y
    // upwards. At scale 2 and a height of 1600 pixels, (100, 50) becomes (200, 1500).
    auto toScreen = [&](ImVec2 m) { return Vector2(m.x * scale, screenH - m.y * scale); };
    engine::Transform* t = camera_->transform();
    Vector3 p = t->position();
    // World units under one mouse unit for a camera looking straight down: the visible height 2 *
    // p.y * tan(fov / 2) divided by the window height. At height 500, 60 degrees and 1000 units of
    // window this is about 0.58. The lower limit of 1 prevents a division by zero.
    const float unitsPerPixel = 2 * p.y *
                                std::tan(camera_->fieldOfView() * 0.5f * 3.14159265f / 180) /
                                std::max(1.0f, screenH / scale);
    // Without this test, typing into a field would move the camera or trigger the shortcuts.
    if (!io.WantTextInput) {
        // The speed grows with the height, so panning looks equally fast at different zoom levels:
        // at height 500 it is 400 units a second.
        const float step = p.y * 0.8f * io.DeltaTime;
        if (ImGui::IsKeyDown(SDL_SCANCODE_W) || ImGui::IsKeyDown(SDL_SCANCODE_UP)) p.z += step;
        // Ctrl+S saves, so S pans only without Ctrl.
        if (ImGui::IsKeyDown(SDL_SCANCODE_S) && !io.KeyCtrl) p.z -= step;
        if (ImGui::IsKeyDown(SDL_SCANCODE_DOWN)) p.z -= step;
        if (ImGui::IsKeyDown(SDL_SCANCODE_A) || ImGui::IsKeyDown(SDL_SCANCODE_LEFT)) p.x -= step;
        if (ImGui::IsKeyDown(SDL_SCANCODE_D) || ImGui::IsKeyDown(SDL_SCANCODE_RIGHT)) p.x += step;
        // The false turns key repeat off, so holding the keys undoes or redoes one step per press.
        if (io.KeyCtrl && ImGui::IsKeyPressed(SDL_SCANCODE_Z, false)) io.KeyShift ? Redo() : Undo();
        if (io.KeyCtrl && ImGui::IsKeyPressed(SDL_SCANCODE_Y, false)) Redo();
        if (io.KeyCtrl && ImGui::IsKeyPressed(SDL_SCANCODE_S, false)) Save();
        if (tool == Tool::Cells && ImGui::IsKeyPressed(SDL_SCANCODE_RETURN, false)) ApplyCellTool();
    }
    if (!io.WantCaptureMouse) {
        // Each wheel step multiplies the height by 0.88, so one step up from 500 gives 440. The
        // limits keep the camera above the ground, which the pan speed also depends on.
        if (io.MouseWheel != 0)
            p.y = std::clamp(p.y * std::pow(0.88f, io.MouseWheel), 30.0f, 2500.0f);
        if (ImGui::IsMouseDragging(ImGuiMouseButton_Right)) {
            // The camera moves against the mouse, so the ground seems to stick to the cursor. The
            // z sign differs because mouse y grows downwards.
            p.x -= io.MouseDelta.x * unitsPerPixel;
            p.z += io.MouseDelta.y * unitsPerPixel;
        }
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left))
            ClickAt(toScreen(io.MousePos), io.KeyShift);
    }
    // This stands outside the WantCaptureMouse test so that releasing the button over a widget
    // still ends the drag.
    if (dragging_) {
        if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
            dragging_ = false;
        } else {
            Vector3 ground;
            int panel = -1;
            Vector2Int pos;
            if (GroundAt(toScreen(io.MousePos), ground) && FindCell(ground, panel, pos) &&
                panel == dragPanel_)
                cells.to = pos;
        }
    }
    // The position is written back last, so the picks above still used the camera as it stood when
    // the frame's input began.
    t->SetPosition(p);
}

void LevelEditor::DrawOverlay() {
    // The background list is drawn behind the ImGui windows, so markers do not cover the tools.
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const ImGuiIO& io = ImGui::GetIO();
    const float scale = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1;
    const float screenH = engine::Input::ScreenSize().y;
    // The reverse of toScreen in HandleViewInput. It returns false for a point behind the camera,
    // whose projected position is meaningless; out is written in either case.
    auto at = [&](Vector3 world, ImVec2& out) {
        const Vector3 s = camera_->WorldToScreenPoint(world);
        out = ImVec2(s.x / scale, (screenH - s.y) / scale);
        return s.z > 0;
    };
    // Draws an outline, and drops it whole if one corner is behind the camera, as the shape would
    // be distorted.
    auto rect = [&](float minX, float minZ, float maxX, float maxZ, ImU32 colour, float thickness) {
        ImVec2 a, b, c, d;
        if (at({minX, 0, minZ}, a) && at({minX, 0, maxZ}, b) && at({maxX, 0, maxZ}, c) &&
            at({maxX, 0, minZ}, d))
            draw->AddQuad(a, b, c, d, colour, thickness);
    };
    ImVec2 o, e;
    // Projecting two ground points one cell apart gives the width of a cell on screen at the
    // current zoom.
    at({0, 0, 0}, o);
    at({kCell, 0, 0}, e);
    const float cellPixels = std::fabs(e.x - o.x);
    const Json& scene = document_.data().scene();

    // Area numbers on the town's cells, when the cells are large enough to read them.
    if (cellPixels >= 14)
        for (const Json& cell : scene["blockNode"]) {
            const int area = cell["firstPlayAreaIndex"].get<int>();
            // The stored number is the area index plus one, with 0 for none: a cell labelled 3
            // belongs to the area whose start point is labelled 2.
            if (area == 0) continue;
            ImVec2 c;
            const Vector2Int pos = CellPos(cell);
            if (!at({static_cast<float>(pos.x), 0, static_cast<float>(pos.y)}, c)) continue;
            // A star marks cells on layer 7, the deepest the layer slider offers.
            const std::string label = std::to_string(area) + (cell["layer"] == 7 ? "*" : "");
            draw->AddText(ImVec2(c.x - 6, c.y - 8), Colour(255, 255, 255, 220), label.c_str());
        }
    // Panel areas of the home screen.
    for (size_t p = 0; p < document_.data().preview().size(); ++p) {
        const Vector3 off = PanelOffset(static_cast<int>(p));
        // The frame fits cells centred at x 0 to 40 and z -40 to 40 from the offset, with half a
        // cell added on each side.
        rect(off.x - kHalf, off.z - 50, off.x + 50, off.z + 50, Colour(200, 200, 255, 160), 1.5f);
        ImVec2 c;
        if (at({off.x - kHalf, 0, off.z + 50}, c))
            draw->AddText(ImVec2(c.x, c.y - 18), Colour(220, 220, 255),
                          ("panel " + std::to_string(p)).c_str());
    }
    // Sub-area bounds, start points and the animals placed in the areas.
    const Json& areas = scene["areasData"];
    const ImU32 boundColours[] = {Colour(255, 70, 70), Colour(255, 220, 60), Colour(255, 160, 60)};
    for (size_t a = 0; a < areas.size(); ++a) {
        const Json& subs = areas[a]["miniAreaDatas"];
        for (size_t s = 0; s < subs.size(); ++s) {
            const Json& b = subs[s]["playerActivityBound"];
            // A bound is stored as min x, min z, max x, max z. The colour goes by position in the
            // area: red, yellow, then orange for the third and later ones.
            rect(b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>(),
                 boundColours[std::min<size_t>(s, 2)], 2.0f);
            for (const Json& obj : subs[s]["objectDatas"])
                if (obj["configID"] == kAnimalTable) {
                    ImVec2 c;
                    const Json& p = obj["position"];
                    if (at({p[0].get<float>(), 0, p[2].get<float>()}, c))
                        draw->AddCircleFilled(c, 4, Colour(60, 230, 120));
                }
        }
        const Json& start = areas[a]["initPos"];
        ImVec2 c;
        if (at({start[0].get<float>(), 0, start[2].get<float>()}, c)) {
            draw->AddCircleFilled(c, 6, Colour(40, 200, 255));
            draw->AddCircle(c, 7, Colour(0, 0, 0), 0, 1.5f);
            const std::string label =
                std::to_string(a) + " " + areas[a]["areaName"].get<std::string>();
            draw->AddText(ImVec2(c.x + 9, c.y - 9), Colour(255, 255, 255), label.c_str());
        }
    }
    // The selection.
    if (cells.any) {
        const Vector3 off = cells.panel < 0 ? Vector3() : PanelOffset(cells.panel);
        // The second corner may lie on either side of the first, so the corners are sorted here.
        // From (40, 0) to (0, 20) in the town, the frame spans x -10 to 50 and z -10 to 30.
        rect(off.x + static_cast<float>(std::min(cells.from.x, cells.to.x)) - kHalf,
             off.z + static_cast<float>(std::min(cells.from.y, cells.to.y)) - kHalf,
             off.x + static_cast<float>(std::max(cells.from.x, cells.to.x)) + kHalf,
             off.z + static_cast<float>(std::max(cells.from.y, cells.to.y)) + kHalf,
             Colour(255, 255, 0), 3.0f);
    }
    if (tool == Tool::Objects && selectedObject >= 0 &&
        static_cast<size_t>(selectedObject) < TargetObjects().size()) {
        const Json& p = TargetObjects()[static_cast<size_t>(selectedObject)]["position"];
        ImVec2 c;
        if (at({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}, c))
            draw->AddCircle(c, 10, Colour(255, 0, 255), 0, 3.0f);
    }
}

void LevelEditor::DrawTools() {
    // ImGuiLayer turns the ini file off, so this place and size apply at every start, and the user
    // can change them for the session.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
    ImGui::Begin("Level editor");
    if (ImGui::Button("Undo")) Undo();
    ImGui::SameLine();
    if (ImGui::Button("Redo")) Redo();
    ImGui::SameLine();
    if (ImGui::Button("Save")) Save();
    ImGui::SameLine();
    ImGui::TextUnformatted(document_.Dirty() ? "unsaved edits" : status_.c_str());
    ImGui::Separator();
    // Radio buttons work on an int, so the numbers below must equal the values of Tool; the same
    // holds for ObjectAction in DrawObjectTool.
    int t = static_cast<int>(tool);
    ImGui::RadioButton("Cells", &t, 0);
    ImGui::SameLine();
    ImGui::RadioButton("Objects", &t, 1);
    ImGui::SameLine();
    ImGui::RadioButton("Areas", &t, 2);
    tool = static_cast<Tool>(t);
    ImGui::Separator();
    switch (tool) {
        case Tool::Cells:
            DrawCellTool();
            break;
        case Tool::Objects:
            DrawObjectTool();
            break;
        case Tool::Areas:
            DrawAreaTool();
            break;
    }
    ImGui::End();
}

void LevelEditor::DrawCellTool() {
    if (cells.any)
        ImGui::Text("%s (%d, %d) - (%d, %d)",
                    cells.panel < 0 ? "town" : ("panel " + std::to_string(cells.panel)).c_str(),
                    cells.from.x, cells.from.y, cells.to.x, cells.to.y);
    else
        ImGui::TextUnformatted("click a cell; shift-click or drag for a rectangle");
    const game::EditRules& rules = document_.rules();
    ImGui::Checkbox("tile", &cellTool.setTile);
    ImGui::SameLine();
    // Slider limits are inclusive, hence the -1: 8 columns give 0 to 7.
    ImGui::SliderInt("column", &cellTool.tile[0], 0, rules.atlasColumns - 1);
    ImGui::Indent(56);
    ImGui::SliderInt("row", &cellTool.tile[1], 0, rules.atlasRows - 1);
    ImGui::Unindent(56);
    ImGui::Checkbox("turn", &cellTool.setRotate);
    ImGui::SameLine();
    ImGui::SliderInt("quarter turns", &cellTool.rotate, 0, 3);
    ImGui::Checkbox("layer", &cellTool.setLayer);
    ImGui::SameLine();
    ImGui::SliderInt("depth", &cellTool.layer, 1, 7);
    ImGui::Checkbox("area", &cellTool.setArea);
    ImGui::SameLine();
    ImGui::SliderInt("0: none, k: area k-1", &cellTool.area, 0,
                     static_cast<int>(document_.data().scene()["areasData"].size()));
    if (ImGui::Button("Apply to selection (Enter)")) ApplyCellTool();
}

void LevelEditor::DrawObjectTool() {
    int action = static_cast<int>(objectTool.action);
    ImGui::RadioButton("place", &action, 0);
    ImGui::SameLine();
    ImGui::RadioButton("select", &action, 1);
    ImGui::SameLine();
    ImGui::RadioButton("move selected", &action, 2);
    objectTool.action = static_cast<ObjectAction>(action);
    const std::vector<std::string> targets = TargetNames();
    // The first two names are fixed, so the list is not empty and the upper limit cannot be
    // negative.
    objectTool.target = std::clamp(objectTool.target, 0, static_cast<int>(targets.size()) - 1);
    if (ImGui::BeginCombo("into", targets[static_cast<size_t>(objectTool.target)].c_str())) {
        for (size_t i = 0; i < targets.size(); ++i)
            if (ImGui::Selectable(targets[i].c_str(), objectTool.target == static_cast<int>(i))) {
                objectTool.target = static_cast<int>(i);
                // The selection is an index into the old target's list and means nothing in the
                // new one.
                selectedObject = -1;
            }
        ImGui::EndCombo();
    }
    ImGui::Combo("table", &objectTool.table, kTableNames, 6);
    // Taken after the combo, so a change of table shows in the palette within the same frame.
    const auto& keys = keys_[static_cast<size_t>(objectTool.table)];
    const Json& table = tables_[static_cast<size_t>(objectTool.table)];
    if (ImGui::BeginListBox("palette", ImVec2(-1, 150))) {
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string label = keys[i] + "  " + table[keys[i]].value("ModelName", "");
            if (ImGui::Selectable(label.c_str(), objectTool.key == static_cast<int>(i)))
                objectTool.key = static_cast<int>(i);
        }
        ImGui::EndListBox();
    }
    ImGui::InputFloat("grid snap", &objectTool.snap, 0.5f, 1.0f, "%.2f");
    ImGui::InputFloat("yaw", &objectTool.yaw, 15.0f, 90.0f, "%.1f");
    ImGui::InputFloat("scale", &objectTool.scale, 0.1f, 0.5f, "%.2f");
    const Json& list = TargetObjects();
    if (selectedObject >= 0 && static_cast<size_t>(selectedObject) < list.size()) {
        const Json& o = list[static_cast<size_t>(selectedObject)];
        ImGui::Text("selected: %s at %s", o["id"].get<std::string>().c_str(),
                    o["position"].dump().c_str());
        if (ImGui::Button("Set yaw and scale")) {
            // The edit has no "position", so it asks for a new turn and size but no new place.
            Json edit = TargetList();
            edit["op"] = "move";
            edit["id"] = o["id"];
            edit["at"] = o["position"];
            edit["yaw"] = objectTool.yaw;
            edit["scale"] = objectTool.scale;
            Apply(edit);
        }
        ImGui::SameLine();
        if (ImGui::Button("Delete")) {
            Json edit = TargetList();
            edit["op"] = "delete";
            edit["id"] = o["id"];
            edit["at"] = o["position"];
            // The index is dropped after a deletion, as it would now refer to another entry or to
            // none. A refused deletion keeps the selection.
            if (Apply(edit)) selectedObject = -1;
        }
    }
}

void LevelEditor::DrawAreaTool() {
    const Json& areas = document_.data().scene()["areasData"];
    for (size_t a = 0; a < areas.size(); ++a) {
        // Labels such as "start" and "sub-area 0" recur from area to area; the pushed index keeps
        // their ImGui IDs apart. Each push needs its pop, also when the tree node is closed.
        ImGui::PushID(static_cast<int>(a));
        const std::string title =
            "area " + std::to_string(a) + " " + areas[a]["areaName"].get<std::string>();
        if (ImGui::TreeNode(title.c_str())) {
            const Json& start = areas[a]["initPos"];
            // The values are read from the document anew in each frame, and an edit is sent only
            // on Enter, so half-typed numbers do not reach the document. The bounds below work the
            // same way.
            float s[3] = {start[0].get<float>(), start[1].get<float>(), start[2].get<float>()};
            if (ImGui::InputFloat3("start", s, "%.1f", ImGuiInputTextFlags_EnterReturnsTrue))
                Apply({{"op", "start"}, {"area", a}, {"initPos", {s[0], s[1], s[2]}}});
            const Json& subs = areas[a]["miniAreaDatas"];
            for (size_t i = 0; i < subs.size(); ++i) {
                ImGui::PushID(static_cast<int>(i));
                const Json& b = subs[i]["playerActivityBound"];
                float v[4] = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(),
                              b[3].get<float>()};
                const std::string label = "sub-area " + std::to_string(i);
                if (ImGui::InputFloat4(label.c_str(), v, "%.1f",
                                       ImGuiInputTextFlags_EnterReturnsTrue))
                    Apply({{"op", "bound"},
                           {"area", a},
                           {"subArea", i},
                           {"playerActivityBound", {v[0], v[1], v[2], v[3]}}});
                ImGui::PopID();
            }
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

void LevelEditor::DrawProblems() {
    const ImGuiIO& io = ImGui::GetIO();
    // Measured from the bottom edge: 170 less the window's height of 160 leaves a margin of 10.
    ImGui::SetNextWindowPos(ImVec2(10, io.DisplaySize.y - 170), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(560, 160), ImGuiCond_FirstUseEver);
    ImGui::Begin("Checks");
    // The last refusal stays visible until an edit is accepted.
    if (!lastError_.empty())
        ImGui::TextColored(ImVec4(1, 0.4f, 0.3f, 1), "refused: %s", lastError_.c_str());
    if (problems_.empty())
        ImGui::TextColored(
            ImVec4(0.5f, 1, 0.5f, 1),
            "no problems: tiles, turns, layers and the node pool, keys, bounds, start points");
    // The text goes through "%s" because a percent sign in it would otherwise be read as a format.
    for (const game::Problem& p : problems_)
        ImGui::TextColored(ImVec4(1, 0.8f, 0.3f, 1), "%s", p.text.c_str());
    ImGui::End();
}

}  // namespace editor
