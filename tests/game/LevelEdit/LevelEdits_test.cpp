// Level data edits: what is refused and why, undo and redo, and saving (byte-stable and
// atomic), on a copy of the shipped town.
#include "game/LevelEdit/LevelEdits.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "game/LevelEdit/LevelDocument.h"
#include "tests/game/LevelEdit/LevelEditTestSupport.h"

namespace game {
namespace {

using Json = OrderedJson;

// Each test gets its own copy of the level data, since GoogleTest builds a new fixture per test,
// so edits and saves in one test cannot show up in another or in the shipped assets.
class LevelEditTest : public ::testing::Test {
protected:
    // Read from disk on every call, so it shows what was last saved; edits still held in a
    // LevelDocument do not appear here.
    std::string SceneText() const { return test::ReadAll(town.File(LevelDocument::kScenePath)); }
    std::string PreviewText() const {
        return test::ReadAll(town.File(LevelDocument::kPreviewPath));
    }
    static Json J(const char* text) { return Json::parse(text); }

    test::TownCopy town;
};

// The rows run in order on a single document, so later ones depend on earlier ones. The prop
// placed at (1, 0, 2) is what the move row finds; moving from that spot again fails because the
// prop now stands at (5, 0, 6), which is where the delete row looks. Keep that order when adding
// rows.
TEST_F(LevelEditTest, EditsAreCheckedAsTheyAreMade) {
    LevelDocument doc(town.root());
    ASSERT_TRUE(doc.Problems().empty()) << doc.Problems().front().text;
    struct Row {
        const char* edit;
        const char* error;  // empty: applied; else a part of the error
    };
    // Many rows sit right at a limit. In the 8 x 4 atlas, columns run 0-7 and rows 0-3, so [7, 3]
    // is the last tile and [8, 0] is one past it. Town cells lie 20 apart (-190, -170, -150), so
    // -195 names none. The delete at 6.005 still finds the prop at 6, so positions match within a
    // small tolerance.
    const Row rows[] = {
        {R"({"op": "cell", "at": [-190, -190], "uvOffset": [7, 3], "rotate": 3})", ""},
        {R"({"op": "cell", "at": [-190, -190], "uvOffset": [8, 0]})", "outside the 8 x 4 atlas"},
        {R"({"op": "cell", "at": [-190, -190], "uvOffset": [0, -1]})", "outside the 8 x 4 atlas"},
        {R"({"op": "cell", "at": [-190, -190], "rotate": 4})", "rotate 4 is not 0-3"},
        {R"({"op": "cell", "at": [-190, -190], "rotate": -1})", "rotate -1 is not 0-3"},
        {R"({"op": "cell", "at": [-190, -190], "rotate": 1.5})", "must be a whole number"},
        {R"({"op": "cell", "at": [-195, -190], "rotate": 1})", "no cell"},
        {R"({"op": "cell", "at": [-190, -190]})", "changes nothing"},
        {R"({"op": "cell", "at": [-190, -190], "firstPlayAreaIndex": 5})", "is not 0-4"},
        // Every cell of the town at full depth: no area's turn fits the pool.
        {R"({"op": "cell", "at": [-200, -200], "to": [400, 300], "layer": 7})",
         "block nodes, the pool holds 65657"},
        {R"({"op": "cell", "at": [-190, -190], "layer": 8})", "layer 8 is not 1-7"},
        {R"({"op": "cell", "panel": 0, "at": [0, 0], "uvOffset": [2, 1]})", ""},
        {R"({"op": "cell", "panel": 99, "at": [0, 0], "uvOffset": [2, 1]})", "no panel area 99"},
        {R"({"op": "place", "list": "props", "id": "4001", "position": [1, 0, 2], "yaw": 90})", ""},
        {R"({"op": "place", "list": "props", "id": "9999", "position": [1, 0, 2]})", "in no table"},
        {R"({"op": "place", "list": "props", "id": "4001", "configID": 1, "position": [1, 0, 2]})",
         "not a key of table 1"},
        {R"({"op": "place", "list": "roads", "id": "4001", "position": [1, 0, 2]})",
         "\"list\" must be"},
        {R"({"op": "place", "area": 7, "subArea": 0, "id": "4001", "position": [1, 0, 2]})",
         "no area 7"},
        {R"({"op": "place", "list": "props", "id": "4001", "position": [1, 0]})",
         "must be 3 numbers"},
        {R"({"op": "place", "list": "props", "id": "4001", "position": [1, 0, 2], "scale": 0})",
         "above 0"},
        {R"({"op": "move", "list": "props", "id": "4001", "at": [1, 0, 2], "position": [5, 0, 6]})",
         ""},
        {R"({"op": "move", "list": "props", "id": "4001", "at": [1, 0, 2], "yaw": 10})",
         "no \"4001\" at"},
        {R"({"op": "delete", "list": "props", "id": "4001", "at": [5, 0, 6.005]})", ""},
        {R"({"op": "bound", "area": 0, "subArea": 0, "playerActivityBound": [-500, -500, 500, 500]})",
         "leaves the area's cells"},
        {R"({"op": "bound", "area": 0, "subArea": 0, "playerActivityBound": [5, 0, 1, 10]})",
         "minimum above its maximum"},
        {R"({"op": "start", "area": 1, "initPos": [-100, 0, -100]})", "outside sub-area 0's bound"},
        {R"({"op": "start", "area": 1})", "needs \"initPos\""},
        {R"({"op": "paint"})", "unknown op"},
        {R"([1, 2])", "not a JSON object"},
    };
    // The text after one edit is the text before the next: the whole town written once per row.
    std::string before = PrettyJson(doc.data().root);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edit);
        const std::string error = doc.Apply(J(row.edit));
        std::string after = PrettyJson(doc.data().root);
        // An empty expected error marks an edit that must go through, and it must also change the
        // text, so an edit that reports success but does nothing fails here.
        if (*row.error == 0) {
            EXPECT_EQ(error, "");
            EXPECT_TRUE(after != before);
        } else {
            // Only a part of the message is compared, so the wording around it may change without
            // breaking the row.
            EXPECT_NE(error.find(row.error), std::string::npos) << error;
            EXPECT_TRUE(after == before) << "a refused edit changed the data";
        }
        // Moved only after both comparisons, as `after` must not be read again in this pass.
        before = std::move(after);
    }
    EXPECT_TRUE(doc.Problems().empty());
    // The first cell in the data is the one at (-190, -190). It must still hold the values of the
    // first row, although many refused edits named the same cell afterwards.
    const Json& cell = doc.data().scene()["blockNode"][0];
    EXPECT_EQ(cell["uvOffset"], J("[7, 3]"));
    EXPECT_EQ(cell["rotate"], 3);
}

// Writes straight into the JSON, past the checks that Apply makes, so FindProblems is tested on
// states that no accepted edit could produce.
TEST_F(LevelEditTest, ProblemsOfTheWholeData) {
    // Broken by hand (as a merge could): each problem is found and named.
    LevelData data;
    data.root["scene"] = Json::parse(SceneText());
    data.root["preview"] = Json::parse(PreviewText());
    const EditRules rules = LoadEditRules(town.root());
    // The untouched data must have no problems, otherwise the exact list compared at the end would
    // contain more than the faults planted below.
    ASSERT_TRUE(FindProblems(data, rules).empty());
    data.scene()["blockNode"][0]["uvOffset"] = J("[8, 0]");
    data.scene()["blockNode"][1]["rotate"] = 5;
    data.scene()["blockNode"][2]["firstPlayAreaIndex"] = 9;
    data.scene()["propsData"][0]["id"] = "0000";
    // The bound of sub-area 0 runs from (4, -25) to (16, -2), so a start point at 0, 0 misses it
    // on both axes: 0 is below 4 and above -2.
    data.scene()["areasData"][2]["initPos"] = J("[0, 0, 0]");
    data.preview()[1]["levelMapDatas"][0]["uvOffset"] = J("[0, 4]");
    std::vector<std::string> texts;
    for (const Problem& p : FindProblems(data, rules)) texts.push_back(p.text);
    const std::vector<std::string> expected = {
        "town cell (-190, -190): tile (8, 0) is outside the atlas",
        "town cell (-170, -190): rotate 5 is not 0-3",
        "town cell (-150, -190): firstPlayAreaIndex 9 names no area",
        "panel 1 cell (0, -40): tile (0, 4) is outside the atlas",
        "area 2: start point (0.0, 0.0) is outside sub-area 0's bound (4.0, -25.0)-(16.0, -2.0)",
        "props: \"0000\" is not a key of table 2",
    };
    // The whole list is compared, so an extra problem fails as well, and so does another order.
    // Problems come out as town cells, panels, areas, then props, not in the order in which they
    // were planted above.
    EXPECT_EQ(texts, expected);
}

TEST_F(LevelEditTest, UndoAndRedoEveryKindOfEdit) {
    LevelDocument doc(town.root());
    const std::string original = PrettyJson(doc.data().root);
    // Covers each op on town and panel data. The move and the delete need an item at exactly the
    // named spot: the move takes the one placed just before it. The first edit spans several
    // cells, which a single undo has to restore together.
    const char* edits[] = {
        R"({"op": "cell", "at": [-190, -190], "to": [-150, -170], "uvOffset": [3, 1], "rotate": 1})",
        R"({"op": "cell", "panel": 2, "at": [20, 0], "rotate": 3})",
        R"({"op": "place", "area": 0, "subArea": 1, "id": "1001", "position": [80, 0, -20], "scale": 2})",
        R"({"op": "move", "area": 0, "subArea": 1, "id": "1001", "at": [80, 0, -20], "position": [81, 0, -21], "yaw": 45})",
        R"({"op": "delete", "list": "buildings", "id": "2022", "at": [84.5, 0, 33]})",
        R"({"op": "bound", "area": 1, "subArea": 1, "playerActivityBound": [63, 23, 117, 77]})",
        R"({"op": "start", "area": 0, "initPos": [90, 0, -20]})",
    };
    // states[i] is the text after i edits and states[0] the loaded data, so seven edits give eight
    // states.
    std::vector<std::string> states = {original};
    for (const char* e : edits) {
        ASSERT_EQ(doc.Apply(J(e)), "") << e;
        states.push_back(PrettyJson(doc.data().root));
        // Without a real change, the undo and redo comparisons below would pass even if they did
        // nothing.
        EXPECT_TRUE(states.back() != states[states.size() - 2]) << e;
    }
    // Stops at 1 because states[i - 1] is read; undoing edit 1 leads back to states[0].
    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(doc.Undo());
        EXPECT_TRUE(PrettyJson(doc.data().root) == states[i - 1]) << "undo of edit " << i;
    }
    EXPECT_FALSE(doc.Undo());
    // Undoing everything returns to the loaded data, which counts as having nothing to save.
    EXPECT_FALSE(doc.Dirty());
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(doc.Redo());
        EXPECT_TRUE(PrettyJson(doc.data().root) == states[i]) << "redo of edit " << i;
    }
    EXPECT_FALSE(doc.Redo());
    // A new edit after an undo drops what could be redone.
    ASSERT_TRUE(doc.Undo());
    ASSERT_EQ(doc.Apply(J(R"({"op": "cell", "at": [10, 10], "rotate": 2})")), "");
    EXPECT_FALSE(doc.CanRedo());
    // Seven edits, one undone and one new, make seven again. Had the undone edit been kept, the
    // count would be eight.
    EXPECT_EQ(doc.EditCount(), std::size(edits));
}

TEST_F(LevelEditTest, SavingIsByteStableAndKeepsTheEditsForTheGenerator) {
    const std::string scene = SceneText(), preview = PreviewText();
    struct stat before {};
    ASSERT_EQ(stat(town.File(LevelDocument::kScenePath).c_str(), &before), 0);
    {
        LevelDocument doc(town.root());
        std::string error;
        ASSERT_TRUE(doc.Save(error)) << error;
    }
    // Unchanged data: the same bytes, the file not even rewritten, no edits file made.
    EXPECT_TRUE(SceneText() == scene);
    EXPECT_TRUE(PreviewText() == preview);
    struct stat after {};
    ASSERT_EQ(stat(town.File(LevelDocument::kScenePath).c_str(), &after), 0);
    // Replacing a file by renaming a temporary one over it gives it a new inode even when the
    // bytes are equal, so this catches a needless save that the text comparison cannot see.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_FALSE(std::filesystem::exists(town.EditsFile()));

    LevelDocument doc(town.root());
    // An edit that sets what is there already is no edit.
    ASSERT_EQ(doc.Apply(J(R"({"op": "cell", "at": [-190, -190], "uvOffset": [0, 0]})")), "");
    // Apply returned no error, unlike for an edit that names no field to change, yet nothing was
    // recorded: there is nothing to save or undo.
    EXPECT_FALSE(doc.Dirty());
    EXPECT_FALSE(doc.CanUndo());
    ASSERT_EQ(doc.Apply(J(R"({"op": "cell", "at": [-190, -190], "uvOffset": [3, 1]})")), "");
    ASSERT_EQ(doc.Apply(J(R"({"op": "cell", "at": [-170, -190], "rotate": 2})")), "");
    ASSERT_TRUE(doc.Undo());
    // Only the second edit was undone; the first is still unsaved.
    EXPECT_TRUE(doc.Dirty());
    std::string error;
    ASSERT_TRUE(doc.Save(error)) << error;
    EXPECT_FALSE(doc.Dirty());
    EXPECT_TRUE(PreviewText() == preview);
    EXPECT_TRUE(SceneText() == PrettyJson(doc.data().root["scene"]));
    // The undone rotate edit must not be in the file, only the one that still stands.
    EXPECT_EQ(test::ReadAll(town.EditsFile()),
              "{\"edits\": [{\"op\": \"cell\", \"at\": [-190, -190], \"uvOffset\": [3, 1]}]}\n");
    // Any other extension is compared with itself and passes; ".tmp" is compared with an empty
    // string, so a leftover temporary file fails and its path is printed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(town.dir()))
        EXPECT_EQ(entry.path().extension(),
                  entry.path().extension() == ".tmp" ? "" : entry.path().extension())
            << "temporary file left: " << entry.path();

    // A later session adds to the edits already saved; undo still works after a save.
    LevelDocument next(town.root());
    ASSERT_EQ(next.Apply(J(R"({"op": "cell", "at": [-150, -190], "rotate": 1})")), "");
    ASSERT_TRUE(next.Save(error));
    // This edit has already been saved, so undoing it makes the document differ from the files
    // again, and the next save has to take it out of both the scene and the edits file.
    ASSERT_TRUE(next.Undo());
    ASSERT_TRUE(next.Save(error));
    EXPECT_EQ(LevelDocument::ReadEdits(town.EditsFile(), false).size(), 1u);
    // `doc` still holds the data as it saved it, so the second session must have ended at exactly
    // that state.
    EXPECT_TRUE(SceneText() == PrettyJson(doc.data().root["scene"]));
}

TEST_F(LevelEditTest, AFailedSaveLeavesTheOldFilesWhole) {
    LevelDocument doc(town.root());
    ASSERT_EQ(doc.Apply(J(R"({"op": "cell", "at": [-190, -190], "uvOffset": [3, 1]})")), "");
    // Taken after the edit, yet still the old text, since Apply changes only the data in memory.
    const std::string scene = SceneText();
    // The temporary file cannot be made: a folder stands in its place.
    const std::string blocker = town.File(LevelDocument::kScenePath) + ".tmp";
    std::filesystem::create_directory(blocker);
    std::string error;
    const bool saved = doc.Save(error);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("SceneOne_SceneDatas.asset.json: cannot be written"), std::string::npos)
        << error;
    EXPECT_TRUE(SceneText() == scene);
    // The edit stays pending after the failure, so once the folder is gone the same document can
    // save it without applying it again.
    EXPECT_TRUE(doc.Dirty());
    std::filesystem::remove(blocker);
    ASSERT_TRUE(doc.Save(error)) << error;
    EXPECT_FALSE(doc.Dirty());
}

// Loading reads all of these files, so one bad file makes the constructor throw, and the message
// must name that file. An empty TownEdits.json is an error, while a missing one is fine, as the
// other tests start without it. 1e400 is beyond the largest double, about 1.8e308, hence the
// overflow.
TEST_F(LevelEditTest, BrokenFilesAreNamed) {
    struct Row {
        const char* file;  // under the copy's folder
        const char* text;
        const char* error;
    };
    const Row rows[] = {
        {"assets/Resources/LevelMap/SceneOne_SceneDatas.asset.json", "{\"sceneData\": [",
         "not valid JSON"},
        {"assets/Resources/LevelMap/SceneOne_SceneDatas.asset.json", "{\"sceneData\": {}}",
         "not level data"},
        {"assets/Resources/LevelMap/ObjectDatas_SceneOne_Preview.asset.json", "[]",
         "not level data"},
        {"assets/Resources/Excel/PropsConfig.json", "[1]", "not a table of rows"},
        {"assets/Resources/Textures/Ground.png", "GIF89a", "not a PNG file"},
        {"assets/TownEdits.json", "{\"edits\": {}}", "must be {\"edits\": [ ... ]}"},
        {"assets/TownEdits.json", "", "not valid JSON"},
        {"assets/TownEdits.json", "{\"edits\": [{\"op\": \"cell\", \"at\": [1e400, 0]}]}",
         "not valid JSON (number overflow"},
        {"assets/Resources/Excel/BallsConfig.json", "{\"1\": {\"IncreaseRadius\": -1e400}}",
         "not valid JSON (number overflow"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // A new copy per row keeps one file broken at a time; in a shared copy, damage from an
        // earlier row could be reported instead.
        test::TownCopy copy;
        test::WriteAll((copy.dir() / row.file).string(), row.text);
        try {
            LevelDocument doc(copy.root());
            // Reached only if the constructor did not throw. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(std::filesystem::path(row.file).filename().string()),
                      std::string::npos)
                << what;
            EXPECT_NE(what.find(row.error), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace game
