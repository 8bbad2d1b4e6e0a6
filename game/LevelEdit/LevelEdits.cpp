/*
 * Turns one JSON edit into a patch on the level data, and lists what is wrong with that data.
 * ApplyEdit picks a handler by "op"; the handlers check the edit, read the data and only append to
 * the patch, which is applied once the whole edit has been accepted. Each change keeps the value
 * before and after, so a patch can be taken back. ApplyCheckedEdit wraps this in two runs of
 * FindProblems and reverts an edit that brings in a problem not there before. Paths start at the
 * root that holds both "scene" and "preview".
 */
#include "game/LevelEdit/LevelEdits.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = OrderedJson;
using Pointer = Json::json_pointer;

constexpr double kPi = 3.14159265358979323846;
constexpr double kFindSlack = 0.01;  // how near "at" an object must stand
constexpr double kCellHalf = 10;     // half a top-level cell's edge (world units)
constexpr int kMaxLayer = 7;

// Carries a refusal from any helper up to ApplyEdit, which turns it into result.error. A type of
// its own keeps it apart from the JSON library's exceptions, which there mean that the data is at
// fault.
struct EditError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Fmt(double v) {
    Json j = Round(v, 4);
    return j.dump();
}

const Json& Field(const Json& edit, const char* key) {
    auto it = edit.find(key);
    if (it == edit.end()) throw EditError(std::string("needs \"") + key + "\"");
    return *it;
}

double Number(const Json& v, const char* key) {
    if (!v.is_number()) throw EditError(std::string("\"") + key + "\" must be a number");
    const double d = v.get<double>();
    // Infinity and NaN have no JSON spelling and would be written as null, so they are stopped
    // before they reach the data.
    if (!std::isfinite(d)) throw EditError(std::string("\"") + key + "\" must be finite");
    return d;
}

int Integer(const Json& v, const char* key) {
    // The test is on the JSON type, not the value: 2 passes and 2.0 is refused.
    if (!v.is_number_integer())
        throw EditError(std::string("\"") + key + "\" must be a whole number");
    const auto i = v.get<int64_t>();
    // The limit also makes the narrowing to int below lossless.
    if (i < -1000000 || i > 1000000)
        throw EditError(std::string("\"") + key + "\" is out of range");
    return static_cast<int>(i);
}

// Callers index the result directly, so the exact length checked here is what keeps those accesses
// in range.
std::vector<double> Numbers(const Json& v, const char* key, size_t n) {
    if (!v.is_array() || v.size() != n)
        throw EditError(std::string("\"") + key + "\" must be " + std::to_string(n) + " numbers");
    std::vector<double> out;
    for (const Json& e : v) out.push_back(Number(e, key));
    return out;
}

std::vector<int> Integers(const Json& v, const char* key, size_t n) {
    if (!v.is_array() || v.size() != n)
        throw EditError(std::string("\"") + key + "\" must be " + std::to_string(n) +
                        " whole numbers");
    std::vector<int> out;
    for (const Json& e : v) out.push_back(Integer(e, key));
    return out;
}

// Takes the first three elements without a check; the caller must have made sure of them.
Json V3(const std::vector<double>& v, int decimals = 4) {
    return Json::array({Round(v[0], decimals), Round(v[1], decimals), Round(v[2], decimals)});
}

// Records a change without making it. `where` must already exist, since at() throws otherwise, and
// ApplyEdit reports that as a fault in the data.
void Replace(Patch& patch, const Json& root, const Pointer& where, Json after) {
    const Json& before = root.at(where);
    // Numbers compare by value, so a stored 10 equals a new 10.0 and leaves no change. That is how
    // an edit that restates the data ends with an empty patch.
    if (before == after) return;
    patch.changes.push_back({JsonChange::Kind::Replace, where, before, std::move(after)});
}

struct Rect {
    double minX, minZ, maxX, maxZ;
    // The slack absorbs floating-point noise, so that a point on the edge counts as inside.
    bool Contains(double x, double z, double slack = 1e-6) const {
        return x >= minX - slack && x <= maxX + slack && z >= minZ - slack && z <= maxZ + slack;
    }
    // Both rectangles are axis-aligned, so two opposite corners are enough to test.
    bool Inside(const Rect& o) const { return o.Contains(minX, minZ) && o.Contains(maxX, maxZ); }
};

// The stored order is minX, minZ, maxX, maxZ, both minimums first; EditBound writes the same
// order.
Rect BoundOf(const Json& v) {
    return {v.at(0).get<double>(), v.at(1).get<double>(), v.at(2).get<double>(),
            v.at(3).get<double>()};
}

std::string RectText(const Rect& r) {
    return "(" + Fmt(r.minX) + ", " + Fmt(r.minZ) + ")-(" + Fmt(r.maxX) + ", " + Fmt(r.maxZ) + ")";
}

size_t AreaCount(const LevelData& data) {
    return data.scene().at("areasData").size();
}

// -- cells ---------------------------------------------------------------------------------

void CheckTile(const std::vector<int>& tile, const EditRules& rules) {
    if (tile[0] < 0 || tile[0] >= rules.atlasColumns || tile[1] < 0 || tile[1] >= rules.atlasRows)
        throw EditError("tile (" + std::to_string(tile[0]) + ", " + std::to_string(tile[1]) +
                        ") is outside the " + std::to_string(rules.atlasColumns) + " x " +
                        std::to_string(rules.atlasRows) + " atlas");
}

void CheckRotate(int rotate) {
    if (rotate < 0 || rotate > 3)
        throw EditError("rotate " + std::to_string(rotate) + " is not 0-3");
}

// Sets the given fields on the cells whose centre lies in the rectangle from "at" to "to", or on
// the one cell at "at". With "panel" it works on that preview panel's cells instead of the town's.
// Values are checked before any cell is looked at.
void EditCells(LevelData& data, const Json& edit, const EditRules& rules, Patch& patch) {
    const std::vector<int> at = Integers(Field(edit, "at"), "at", 2);
    const std::vector<int> to = edit.contains("to") ? Integers(edit["to"], "to", 2) : at;
    Pointer list;
    const bool panel = edit.contains("panel");
    if (panel) {
        const int index = Integer(edit["panel"], "panel");
        if (index < 0 || static_cast<size_t>(index) >= data.preview().size())
            throw EditError("no panel area " + std::to_string(index));
        list = Pointer("/preview/homeScenePanelAreas/" + std::to_string(index) + "/levelMapDatas");
    } else {
        list = Pointer("/scene/sceneData/blockNode");
    }
    Json fields = Json::object();
    if (edit.contains("uvOffset")) {
        const auto tile = Integers(edit["uvOffset"], "uvOffset", 2);
        CheckTile(tile, rules);
        fields["uvOffset"] = Json::array({tile[0], tile[1]});
    }
    if (edit.contains("rotate")) {
        const int rotate = Integer(edit["rotate"], "rotate");
        CheckRotate(rotate);
        fields["rotate"] = rotate;
    }
    if (edit.contains("layer")) {
        const int layer = Integer(edit["layer"], "layer");
        if (layer < 1 || layer > kMaxLayer)
            throw EditError("layer " + std::to_string(layer) + " is not 1-" +
                            std::to_string(kMaxLayer));
        fields["layer"] = layer;
    }
    if (edit.contains("firstPlayAreaIndex")) {
        if (panel) throw EditError("panel cells belong to no area");
        const int area = Integer(edit["firstPlayAreaIndex"], "firstPlayAreaIndex");
        // The upper end is allowed because the field counts from 1: with 5 areas, 0 means no area
        // and 5 means areasData[4]. FindProblems subtracts 1 in the same way.
        if (area < 0 || static_cast<size_t>(area) > AreaCount(data))
            throw EditError("firstPlayAreaIndex " + std::to_string(area) + " is not 0-" +
                            std::to_string(AreaCount(data)));
        fields["firstPlayAreaIndex"] = area;
    }
    if (fields.empty())
        throw EditError("changes nothing (give uvOffset, rotate, layer or firstPlayAreaIndex)");
    // The corners may come in any order: (30, 10) to (10, 50) covers x 10-30 and z 10-50, ends
    // included.
    const int minX = std::min(at[0], to[0]), maxX = std::max(at[0], to[0]);
    const int minZ = std::min(at[1], to[1]), maxZ = std::max(at[1], to[1]);
    const Json& cells = data.root.at(list);
    size_t found = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Json& pos = cells[i].at("pos");
        const int x = pos.at(0).get<int>(), z = pos.at(1).get<int>();
        if (x < minX || x > maxX || z < minZ || z > maxZ) continue;
        // Counts cells met, not cells changed: an edit that restates their values succeeds with an
        // empty patch, while a rectangle without cells is an error.
        ++found;
        for (auto it = fields.begin(); it != fields.end(); ++it)
            Replace(patch, data.root, list / i / it.key(), it.value());
    }
    if (!found)
        throw EditError("no cell with its centre in (" + std::to_string(minX) + ", " +
                        std::to_string(minZ) + ")-(" + std::to_string(maxX) + ", " +
                        std::to_string(maxZ) + ")");
}

// -- objects -------------------------------------------------------------------------------

Pointer ObjectList(const LevelData& data, const Json& edit) {
    if (edit.contains("list")) {
        const Json& list = edit["list"];
        if (list == "buildings") return Pointer("/scene/sceneData/buildingsData");
        if (list == "props") return Pointer("/scene/sceneData/propsData");
        throw EditError("\"list\" must be \"buildings\" or \"props\"");
    }
    if (!edit.contains("area")) throw EditError("needs \"list\", or \"area\" and \"subArea\"");
    const int area = Integer(edit["area"], "area");
    const int sub = Integer(Field(edit, "subArea"), "subArea");
    const Json& areas = data.scene().at("areasData");
    if (area < 0 || static_cast<size_t>(area) >= areas.size())
        throw EditError("no area " + std::to_string(area));
    if (sub < 0 ||
        static_cast<size_t>(sub) >= areas[static_cast<size_t>(area)].at("miniAreaDatas").size())
        throw EditError("area " + std::to_string(area) + " has no sub-area " + std::to_string(sub));
    return Pointer("/scene/sceneData/areasData/" + std::to_string(area) + "/miniAreaDatas/" +
                   std::to_string(sub) + "/objectDatas");
}

std::string Key(const Json& edit) {
    const Json& id = Field(edit, "id");
    if (!id.is_string() || id.get<std::string>().empty())
        throw EditError("\"id\" must be a table key");
    return id.get<std::string>();
}

// The index of the object `id` standing within kFindSlack of "at" (the nearest).
size_t FindObject(const Json& list, const std::string& id, const std::vector<double>& at) {
    // list.size() stands for "not found", so an empty list ends in the error below.
    size_t best = list.size();
    double bestDistance = kFindSlack;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].at("id") != id) continue;
        const Json& p = list[i].at("position");
        // The distance is the largest difference on one axis, not the straight line: offsets of
        // 0.004, 0 and 0.009 give 0.009, which is within the slack.
        const double d = std::max({std::fabs(p.at(0).get<double>() - at[0]),
                                   std::fabs(p.at(1).get<double>() - at[1]),
                                   std::fabs(p.at(2).get<double>() - at[2])});
        // The bound shrinks with each match, leaving the nearest. Of two at equal distance the
        // later in the list wins.
        if (d <= bestDistance) best = i, bestDistance = d;
    }
    if (best == list.size())
        throw EditError("no \"" + id + "\" at (" + Fmt(at[0]) + ", " + Fmt(at[1]) + ", " +
                        Fmt(at[2]) + ")");
    return best;
}

// One factor for the three axes, kept to 3 decimals where positions keep 4.
Json Scale(double s) {
    if (!(s > 0)) throw EditError("\"scale\" must be above 0");
    return V3({s, s, s}, 3);
}

// Builds a whole object record and records its insertion at the end of the list. Yaw defaults to 0
// and scale to 1.
void PlaceObject(LevelData& data, const Json& edit, const EditRules& rules, Patch& patch,
                 Json& applied) {
    const Pointer list = ObjectList(data, edit);
    const std::string id = Key(edit);
    int table = -1;
    if (edit.contains("configID")) {
        table = Integer(edit["configID"], "configID");
        if (table < 0 || table > 5)
            throw EditError("configID " + std::to_string(table) + " is not 0-5");
    } else {
        // The loop does not stop at a match, so an id found in tables 1 and 3 gets 3; an edit that
        // means table 1 has to say so with configID.
        for (int t = 0; t < 6; ++t)
            if (rules.keys[static_cast<size_t>(t)].count(id)) table = t;
        if (table < 0) throw EditError("\"" + id + "\" is in no table");
        // The table found is written into the edit that is kept, so a replay uses the same one
        // even if the tables' keys change later.
        applied["configID"] = table;
    }
    // Needed for a configID given in the edit; one found by the search above passes by
    // construction.
    if (!rules.keys[static_cast<size_t>(table)].count(id))
        throw EditError("\"" + id + "\" is not a key of table " + std::to_string(table));
    const auto position = Numbers(Field(edit, "position"), "position", 3);
    const double yaw = edit.contains("yaw") ? Number(edit["yaw"], "yaw") : 0;
    const double scale = edit.contains("scale") ? Number(edit["scale"], "scale") : 1;
    Json object = {{"id", id},
                   {"configID", table},
                   {"position", V3(position)},
                   {"rotation", YawQuaternion(yaw)},
                   {"scale", Scale(scale)}};
    // The index one past the last element makes the insertion an append, so the objects already
    // there keep their indices: in a list of 12 the new one is at 12.
    const size_t end = data.root.at(list).size();
    patch.changes.push_back({JsonChange::Kind::Insert, list / end, Json(), std::move(object)});
}

// Finds the object by id and by where it stands now, then replaces only the fields given. An edit
// made later must use the new position in "at".
void MoveObject(LevelData& data, const Json& edit, Patch& patch) {
    const Pointer list = ObjectList(data, edit);
    const size_t index =
        FindObject(data.root.at(list), Key(edit), Numbers(Field(edit, "at"), "at", 3));
    const Pointer object = list / index;
    // Tracks which fields were given, not whether they differ. Giving the current yaw is accepted
    // and changes nothing; giving no field is an error.
    bool any = false;
    if (edit.contains("position")) {
        Replace(patch, data.root, object / "position",
                V3(Numbers(edit["position"], "position", 3)));
        any = true;
    }
    if (edit.contains("yaw")) {
        Replace(patch, data.root, object / "rotation", YawQuaternion(Number(edit["yaw"], "yaw")));
        any = true;
    }
    if (edit.contains("scale")) {
        Replace(patch, data.root, object / "scale", Scale(Number(edit["scale"], "scale")));
        any = true;
    }
    if (!any) throw EditError("changes nothing (give position, yaw or scale)");
}

void DeleteObject(LevelData& data, const Json& edit, Patch& patch) {
    const Pointer list = ObjectList(data, edit);
    const size_t index =
        FindObject(data.root.at(list), Key(edit), Numbers(Field(edit, "at"), "at", 3));
    // The whole object is kept as the value before, so that Revert can put it back at the same
    // index.
    patch.changes.push_back(
        {JsonChange::Kind::Erase, list / index, data.root.at(list / index), Json()});
}

// -- areas ---------------------------------------------------------------------------------

Pointer AreaPointer(const LevelData& data, const Json& edit) {
    const int area = Integer(Field(edit, "area"), "area");
    if (area < 0 || static_cast<size_t>(area) >= AreaCount(data))
        throw EditError("no area " + std::to_string(area));
    return Pointer("/scene/sceneData/areasData/" + std::to_string(area));
}

// Only the order of the corners is checked here, and a minimum equal to its maximum passes.
// Whether the bound stays on the area's cells is left to FindProblems, as is the start point in
// EditStart.
void EditBound(LevelData& data, const Json& edit, Patch& patch) {
    const Pointer area = AreaPointer(data, edit);
    const int sub = Integer(Field(edit, "subArea"), "subArea");
    if (sub < 0 || static_cast<size_t>(sub) >= data.root.at(area / "miniAreaDatas").size())
        throw EditError("no sub-area " + std::to_string(sub));
    const auto b = Numbers(Field(edit, "playerActivityBound"), "playerActivityBound", 4);
    if (b[0] > b[2] || b[1] > b[3])
        throw EditError("\"playerActivityBound\" has its minimum above its maximum");
    Replace(patch, data.root,
            area / "miniAreaDatas" / static_cast<size_t>(sub) / "playerActivityBound",
            Json::array({Round(b[0]), Round(b[1]), Round(b[2]), Round(b[3])}));
}

void EditStart(LevelData& data, const Json& edit, Patch& patch) {
    const Pointer area = AreaPointer(data, edit);
    Replace(patch, data.root, area / "initPos", V3(Numbers(Field(edit, "initPos"), "initPos", 3)));
}

// -- problems ------------------------------------------------------------------------------

// Nodes a cell of `layer` takes when split to its full depth (level 1 to layer - 1).
int SplitNodes(int layer) {
    static const int perLevel[] = {4, 16, 64, 256, 4096, 16384};
    int n = 0;
    for (int level = 1; level <= std::min(layer - 1, 6); ++level) n += perLevel[level - 1];
    return n;
}

// `areas` is the highest firstPlayAreaIndex allowed. Panels pass 0, so there any other value is
// reported.
void CellProblems(const Json& cells, const std::string& where, const EditRules& rules, size_t areas,
                  std::vector<Problem>& out) {
    for (const Json& c : cells) {
        const int x = c.at("pos").at(0).get<int>(), z = c.at("pos").at(1).get<int>();
        // The name becomes the start of each problem's key. Keys leave out the faulty value, so a
        // cell with a bad tile stays the same problem when that tile becomes another bad one.
        const std::string name =
            where + " cell (" + std::to_string(x) + ", " + std::to_string(z) + ")";
        const int col = c.at("uvOffset").at(0).get<int>(), row = c.at("uvOffset").at(1).get<int>();
        if (col < 0 || col >= rules.atlasColumns || row < 0 || row >= rules.atlasRows)
            out.push_back({name + " tile", name + ": tile (" + std::to_string(col) + ", " +
                                               std::to_string(row) + ") is outside the atlas"});
        const int rotate = c.at("rotate").get<int>();
        if (rotate < 0 || rotate > 3)
            out.push_back(
                {name + " rotate", name + ": rotate " + std::to_string(rotate) + " is not 0-3"});
        const int area = c.at("firstPlayAreaIndex").get<int>();
        if (area < 0 || static_cast<size_t>(area) > areas)
            out.push_back({name + " area", name + ": firstPlayAreaIndex " + std::to_string(area) +
                                               " names no area"});
    }
}

void KeyProblems(const Json& list, const std::string& where, const EditRules& rules,
                 std::vector<Problem>& out) {
    for (const Json& o : list) {
        const int table = o.at("configID").get<int>();
        const std::string id = o.at("id").get<std::string>();
        // The range test must come first, since configID from the data indexes the six key sets.
        // The problem's key names the list and the id only, so objects sharing a bad id in one
        // list share a key.
        if (table < 0 || table > 5 || !rules.keys[static_cast<size_t>(table)].count(id))
            out.push_back({where + " key " + id, where + ": \"" + id + "\" is not a key of table " +
                                                     std::to_string(table)});
    }
}

}  // namespace

Json YawQuaternion(double yaw) {
    // Degrees to half the angle in radians, as a quaternion wants: yaw / 2 * pi / 180. A yaw of 90
    // gives h = 0.7854 and [0, 0.707107, 0, 0.707107].
    const double h = yaw * kPi / 360;
    return Json::array({0.0, Round(std::sin(h), 6), 0.0, Round(std::cos(h), 6)});
}

namespace {

// Puts `value` at `where`: over the old value, or into the array at that index; or takes the
// array element at `where` out.
void Change(Json& root, JsonChange::Kind kind, const Pointer& where, const Json& value) {
    if (kind == JsonChange::Kind::Replace) {
        root.at(where) = value;
        return;
    }
    // Insert and Erase work on the list, not the element: for ".../propsData/12" the parent is the
    // list and the last token, 12, the index. On insertion 12 may equal the size, which appends.
    Json& array = root.at(where.parent_pointer());
    const auto at = array.begin() + static_cast<std::ptrdiff_t>(std::stoul(where.back()));
    if (kind == JsonChange::Kind::Insert)
        array.insert(at, value);
    else
        array.erase(at);
}

}  // namespace

// The order matters: each index refers to the list as the changes before it have left it.
void Patch::Apply(LevelData& data) const {
    for (const JsonChange& c : changes) Change(data.root, c.kind, c.where, c.after);
}

void Patch::Revert(LevelData& data) const {
    using Kind = JsonChange::Kind;
    // Backwards, because an index holds only for the moment its change was made. Undoing the last
    // change first brings back the lists that the earlier ones were recorded against.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        // An insertion is undone by erasing at its index, an erasure by inserting the old value
        // there, and a replacement by writing the old value over the new one.
        const Kind undo = it->kind == Kind::Insert  ? Kind::Erase
                          : it->kind == Kind::Erase ? Kind::Insert
                                                    : Kind::Replace;
        Change(data.root, undo, it->where, it->before);
    }
}

EditResult ApplyEdit(LevelData& data, const OrderedJson& edit, const EditRules& rules) {
    EditResult result;
    // Starts as a copy of the request; "place" may add the table it resolved.
    result.applied = edit;
    try {
        if (!edit.is_object()) throw EditError("is not a JSON object");
        const Json& op = Field(edit, "op");
        if (op == "cell")
            EditCells(data, edit, rules, result.patch);
        else if (op == "place")
            PlaceObject(data, edit, rules, result.patch, result.applied);
        else if (op == "move")
            MoveObject(data, edit, result.patch);
        else if (op == "delete")
            DeleteObject(data, edit, result.patch);
        else if (op == "bound")
            EditBound(data, edit, result.patch);
        else if (op == "start")
            EditStart(data, edit, result.patch);
        else
            throw EditError("unknown op " + op.dump() +
                            " (cell, place, move, delete, bound, start)");
    } catch (const EditError& e) {
        // Nothing has been applied at this point, so dropping the half-built patch is enough to
        // leave the data as it was.
        result.error = e.what();
        result.patch = {};
        return result;
    } catch (const Json::exception& e) {
        // The data itself lacks what the edit names: a malformed asset.
        result.error =
            std::string("the level data does not have what this edit needs: ") + e.what();
        result.patch = {};
        return result;
    }
    // The one place where the edit reaches the data, after its handler has finished without an
    // error.
    result.patch.Apply(data);
    return result;
}

// Reads the whole level and throws a JSON exception where a field it needs is absent or of the
// wrong type. Loading a LevelDocument relies on that.
std::vector<Problem> FindProblems(const LevelData& data, const EditRules& rules) {
    std::vector<Problem> out;
    const Json& scene = data.scene();
    const Json& cells = scene.at("blockNode");
    const Json& areas = scene.at("areasData");
    CellProblems(cells, "town", rules, areas.size(), out);
    for (size_t p = 0; p < data.preview().size(); ++p)
        CellProblems(data.preview()[p].at("levelMapDatas"), "panel " + std::to_string(p), rules, 0,
                     out);

    // Block nodes: the whole ground pre-split (area cells to level 3), plus one area's cells
    // refined to their full depth; every area must fit the pool.
    int surface = 0;
    std::vector<int> demand(areas.size(), 0);
    // Starts inside out, so the first cell sets all four sides. An area without cells keeps this
    // rectangle, which contains no point, so its sub-area bounds are reported.
    std::vector<Rect> areaCells(areas.size(), Rect{1e30, 1e30, -1e30, -1e30});
    for (const Json& c : cells) {
        const int layer = c.at("layer").get<int>();
        const int area = c.at("firstPlayAreaIndex").get<int>() - 1;
        const bool inArea = area >= 0 && static_cast<size_t>(area) < areas.size();
        // Two outside cells of layer 1 add 1 each, and an area cell of layer 4 adds 1 + 20, so
        // surface is 23. Its demand is 84 - 20 = 64, and that area needs 87 nodes.
        surface += 1 + (inArea ? SplitNodes(3) : SplitNodes(layer));
        if (!inArea) continue;
        // Takes off the 20 already counted in surface. For layers 1 and 2 the result is negative,
        // which brings the count back to the cell's real depth.
        demand[static_cast<size_t>(area)] += SplitNodes(layer) - SplitNodes(3);
        const double x = c.at("pos").at(0).get<double>(), z = c.at("pos").at(1).get<double>();
        Rect& r = areaCells[static_cast<size_t>(area)];
        // Positions are cell centres, so half an edge is added on each side: a cell at (10, 30)
        // covers (0, 20)-(20, 40).
        r = {std::min(r.minX, x - kCellHalf), std::min(r.minZ, z - kCellHalf),
             std::max(r.maxX, x + kCellHalf), std::max(r.maxZ, z + kCellHalf)};
    }
    for (size_t a = 0; a < areas.size(); ++a) {
        const std::string name = "area " + std::to_string(a);
        // Areas are tested one at a time: the ground counts for every area, but only this area's
        // refinement is added.
        const int need = surface + demand[a];
        if (need > rules.poolNodes)
            out.push_back({name + " pool", name + ": a turn takes " + std::to_string(need) +
                                               " block nodes, the pool holds " +
                                               std::to_string(rules.poolNodes)});
        const Json& subs = areas[a].at("miniAreaDatas");
        for (size_t s = 0; s < subs.size(); ++s) {
            const Rect b = BoundOf(subs[s].at("playerActivityBound"));
            // Tested against the box around the area's cells, so a gap between the cells goes
            // unnoticed.
            if (!b.Inside(areaCells[a]))
                out.push_back({name + " sub-area " + std::to_string(s) + " bound",
                               name + " sub-area " + std::to_string(s) + ": bound " + RectText(b) +
                                   " leaves the area's cells"});
            KeyProblems(subs[s].at("objectDatas"), name + " sub-area " + std::to_string(s), rules,
                        out);
        }
        if (!subs.empty()) {
            const Rect first = BoundOf(subs[0].at("playerActivityBound"));
            const Json& start = areas[a].at("initPos");
            // Elements 0 and 2 are x and z; the height is ignored. Only the first sub-area
            // matters, and an area with none has no start check.
            if (!first.Contains(start.at(0).get<double>(), start.at(2).get<double>()))
                out.push_back(
                    {name + " start", name + ": start point (" + Fmt(start.at(0).get<double>()) +
                                          ", " + Fmt(start.at(2).get<double>()) +
                                          ") is outside sub-area 0's bound " + RectText(first)});
        }
    }
    KeyProblems(scene.at("buildingsData"), "buildings", rules, out);
    KeyProblems(scene.at("propsData"), "props", rules, out);
    return out;
}

// Refuses an edit only for a problem it brings in, so a level that already has problems can still
// be edited and mended step by step. It scans the whole level twice for each edit.
EditResult ApplyCheckedEdit(LevelData& data, const OrderedJson& edit, const EditRules& rules) {
    std::set<std::string> known;
    // Keys are compared rather than texts, because a text carries figures that change: an area
    // already over the pool stays a known problem when its node count moves.
    for (const Problem& p : FindProblems(data, rules)) known.insert(p.key);
    EditResult result = ApplyEdit(data, edit, rules);
    if (!result.ok()) return result;
    for (const Problem& p : FindProblems(data, rules))
        if (!known.count(p.key)) {
            // The edit is already in the data here, so the patch must be reverted before it is
            // cleared. The first new problem found becomes the error.
            result.patch.Revert(data);
            result.patch = {};
            result.error = p.text;
            return result;
        }
    return result;
}

}  // namespace game
