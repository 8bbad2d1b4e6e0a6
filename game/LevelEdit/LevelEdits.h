#pragma once
// Edits of the town's level data, as the level editor, its headless form and the town
// generator apply them. The data is the JSON of the two level data assets, kept in their
// file order, so that saving what was loaded gives the same bytes.
//
// An edit is one JSON object (the form of EDITS.json and of the hand-edits file):
//   {"op": "cell", "at": [x, z], "to": [x, z], "uvOffset": [c, r], "rotate": 0..3,
//    "layer": n, "firstPlayAreaIndex": k}        cells whose centre lies in the rectangle
//                                                  from "at" to "to" (default: "at" alone);
//                                                  any of the four fields; "panel": i edits
//                                                  the home screen's panel area i instead
//   {"op": "place", <list>, "id": key, "configID": t, "position": [x, y, z], "yaw": deg,
//    "scale": s}                                  configID defaults to the table holding id
//   {"op": "move", <list>, "id": key, "at": [x, y, z], "position": ..., "yaw": ..., "scale": ...}
//   {"op": "delete", <list>, "id": key, "at": [x, y, z]}
//   {"op": "bound", "area": a, "subArea": s, "playerActivityBound": [minX, minZ, maxX, maxZ]}
//   {"op": "start", "area": a, "initPos": [x, y, z]}
// where <list> is "list": "buildings" or "props", or "area": a, "subArea": s. Objects are
// found by key and position ("at", within 0.01), so edits replay on regenerated data.
//
// Plain functions on plain data; no engine, no files.
#include <array>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>  // edits hold JSON values

#include "game/LevelEdit/JsonText.h"

namespace game {

// What the data is checked against.
struct EditRules {
    std::array<std::set<std::string>, 6> keys;  // table keys by configID (ConfigEnum order)
    int atlasColumns = 8, atlasRows = 4;        // tiles of the ground atlas
    int poolNodes = 65657;                      // block nodes the ground's pool is filled with
};

// Both assets: root["scene"] is the scene data file ({"sceneData": ...}), root["preview"]
// the preview file ({"homeScenePanelAreas": [...]}).
struct LevelData {
    OrderedJson root = OrderedJson::object();

    OrderedJson& scene() { return root["scene"]["sceneData"]; }
    const OrderedJson& scene() const { return root.at("scene").at("sceneData"); }
    OrderedJson& preview() { return root["preview"]["homeScenePanelAreas"]; }
    const OrderedJson& preview() const { return root.at("preview").at("homeScenePanelAreas"); }
};

// One primitive change of the data, with what it replaced, so it can be undone.
struct JsonChange {
    enum class Kind { Replace, Insert, Erase };
    Kind kind = Kind::Replace;
    OrderedJson::json_pointer where;  // the value, or the array element (insert / erase)
    OrderedJson before, after;        // replace: both; insert: after; erase: before
};

struct Patch {
    std::vector<JsonChange> changes;
    void Apply(LevelData& data) const;
    void Revert(LevelData& data) const;
    bool empty() const { return changes.empty(); }
};

struct EditResult {
    std::string error;    // empty: applied
    Patch patch;          // what was changed (already applied)
    OrderedJson applied;  // the edit as applied, with defaults filled in
    bool ok() const { return error.empty(); }
};

// Applies `edit` when its own checks pass (fields, ranges, the cell or object it names);
// otherwise changes nothing and says why.
EditResult ApplyEdit(LevelData& data, const OrderedJson& edit, const EditRules& rules);

// A problem of the data: `key` names what is wrong where (the same problem keeps its key
// while its figures change), `text` is the line shown.
struct Problem {
    std::string key, text;
};

// Problems of the whole data; none when the game can load and play it: tiles inside the
// atlas, rotations 0-3, area numbers of cells at most the number of areas, every area's
// refinement within the block-node pool, every key in its table, sub-areas inside their
// area's cells, every start point inside its first sub-area's bound.
std::vector<Problem> FindProblems(const LevelData& data, const EditRules& rules);

// ApplyEdit, then the whole data is checked: an edit that adds a problem (one whose key was
// not there before) is undone and that problem is the error.
EditResult ApplyCheckedEdit(LevelData& data, const OrderedJson& edit, const EditRules& rules);

// Quaternion (x, y, z, w) of a turn of `yaw` degrees about y, as the assets store it.
OrderedJson YawQuaternion(double yaw);

}  // namespace game
