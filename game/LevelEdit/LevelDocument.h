#pragma once
// LevelDocument: an editing session of the town's level data. It loads the two level data
// assets and the hand-edits file, applies checked edits with undo and redo, and saves.
//
// Files, under a resource root R:
//   R/LevelMap/SceneOne_SceneDatas.asset.json, R/LevelMap/ObjectDatas_SceneOne_Preview.asset.json
//   R/../TownEdits.json   the hand edits: {"edits": [...]}, every edit saved so far, in order.
//                         The town generator replays them on what it generates, so
//                         regenerating the town keeps them.
//
// Saving writes each file atomically (a temporary file in the same folder, flushed, then
// renamed over the old one) and only when its bytes change; the data is written in the
// generator's own layout, so saving unchanged data changes no byte.
//
// Main thread only; plain files, no engine.
#include <cstdint>
#include <string>
#include <vector>

#include "game/LevelEdit/LevelEdits.h"

namespace game {

// Whole content of a file; false (and `error` set) when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error);
// Writes `bytes` to `path` through a temporary file and a rename; false and `error` on failure.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

// The tables' keys and the atlas size found under a resource root; std::runtime_error naming
// the file when one cannot be read.
EditRules LoadEditRules(const std::string& resourceRoot);

class LevelDocument {
public:
    static constexpr const char* kScenePath = "LevelMap/SceneOne_SceneDatas.asset.json";
    static constexpr const char* kPreviewPath = "LevelMap/ObjectDatas_SceneOne_Preview.asset.json";
    static constexpr const char* kEditsName = "TownEdits.json";

    // Loads from `resourceRoot`; std::runtime_error naming the file on a missing or
    // malformed one.
    explicit LevelDocument(std::string resourceRoot);

    // The hand-edits file of a resource root.
    static std::string EditsFileOf(const std::string& resourceRoot);
    // The edits of a hand-edits (or EDITS.json) file: {"edits": [...]}; an absent file has
    // none. std::runtime_error naming the file when it is malformed.
    static OrderedJson ReadEdits(const std::string& file, bool mayBeAbsent);

    const LevelData& data() const { return data_; }
    const EditRules& rules() const { return rules_; }
    std::vector<Problem> Problems() const { return FindProblems(data_, rules_); }

    // Applies a checked edit; empty when applied, else why not (nothing changed). An edit
    // clears what could be redone; one that changes nothing is not kept.
    std::string Apply(const OrderedJson& edit);
    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    bool Undo();
    bool Redo();
    // Edits applied since loading (undone ones excluded).
    size_t EditCount() const { return done_.size(); }
    // The data differs from what was last saved (or loaded).
    bool Dirty() const { return State() != savedState_; }

    // Writes the changed files; false with `error` naming the file on failure. Undo and redo
    // go on working across saves.
    bool Save(std::string& error);

private:
    struct Step {
        OrderedJson edit;  // as applied
        Patch patch;
        uint64_t id = 0;  // names the state this step leads to
    };
    uint64_t State() const;
    // Takes the last step of `from` onto `to`, applying or reverting it.
    bool Move(std::vector<Step>& from, std::vector<Step>& to, bool apply);

    std::string root_;
    LevelData data_;
    EditRules rules_;
    OrderedJson loadedEdits_;  // the hand edits as loaded
    std::vector<Step> done_, undone_;
    uint64_t nextStep_ = 1;
    uint64_t savedState_ = 0;
};

}  // namespace game
