// The level editor's headless form through the binary: edits applied and saved, the game
// loading them, and the town generator keeping them when it regenerates the town; invalid
// edits refused one line each with nothing written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/resources/Resources.h"
#include "game/LevelEdit/LevelDocument.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "tests/e2e/RunSinkhole.h"
#include "tests/engine/render/TempResources.h"
#include "tests/game/LevelEdit/LevelEditTestSupport.h"

namespace game {
namespace {

// Takes a private copy of the town through the whole life of an edit: the binary applies an edits
// file, the game loads the result in this process, and the town generator rebuilds the town over
// it. The steps share nothing but the files under the copy's root, so their order matters: the
// edits must be saved before the generator can replay them. The second test feeds in bad edits and
// bad files and checks that the scene stays as it was and that the messages are exact.
constexpr const char* kEdits = R"({"edits": [
  {"op": "cell", "at": [50, 10], "uvOffset": [5, 2], "rotate": 3},
  {"op": "place", "list": "props", "id": "4001", "position": [12.5, 0, -30.25], "yaw": 30}
]})";

// The path goes into a shell command without quotes, so the root must not contain spaces.
std::string Env(const test::TownCopy& town) {
    return "SINKHOLE_RESOURCES=" + town.root();
}

RunResult RunTowngen(const test::TownCopy& town) {
    RunResult r;
    // Both streams are joined into one pipe, so r.out also holds the error text and r.err stays
    // empty.
    const std::string cmd = std::string(TOWNGEN_BINARY) + " --quiet --out " + town.root() + " 2>&1";
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        const int status = pclose(p);
        // A generator killed by a signal has no exit status and gives -1, the same as one that
        // could not be started.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

// The cell at (50, 10) and the last prop, as the game loaded them.
struct Loaded {
    LevelMapData cell;
    ObjectData lastProp;
};
// Loads the town with the real game code instead of parsing the file, so the test sees what a
// player would get. The inner block ends the App while the resource root and the data folder still
// exist.
Loaded LoadInTheGame(const test::TownCopy& town) {
    testsupport::ResourceRoot root(town.root());
    test::TempDir data;
    Loaded out;
    {
        engine::AppConfig config;
        config.dataDir = data.path().string();
        engine::App app(config);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        for (int i = 0; i < 3; ++i) app.Step();
        // This reference points into data the running game holds, so what the test needs is copied
        // into the result before the App is destroyed.
        const SceneData& scene = GameFrameWork::instance->gameFlow->sceneDataSO->sceneData;
        // If no cell matches, the result keeps a default cell and the caller's checks on it fail.
        for (const LevelMapData& c : scene.blockNode)
            if (c.pos.x == 50 && c.pos.y == 10) out.cell = c;
        // A placed prop is expected at the end of the list; back() needs the list not to be empty.
        out.lastProp = scene.propsData.back();
    }
    // This switch is static and outlives the App, so it is set on again for whatever runs next in
    // this process.
    engine::Debug::SetEnabled(true);
    return out;
}

TEST(EditRoundTrip, ApplySaveLoadRegenerate) {
    test::TownCopy town(true);
    const std::string editsFile = (town.dir() / "EDITS.json").string();
    test::WriteAll(editsFile, kEdits);
    RunResult r = RunSinkhole("--edit --apply " + editsFile + " --headless", Env(town));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "sinkhole: 2 edits applied and saved\n");

    Loaded loaded = LoadInTheGame(town);
    EXPECT_EQ(loaded.cell.uvOffset, engine::Vector2Int(5, 2));
    EXPECT_EQ(loaded.cell.rotate, 3);
    EXPECT_EQ(loaded.lastProp.id, "4001");
    EXPECT_FLOAT_EQ(loaded.lastProp.position.z, -30.25f);
    // A yaw of 30 degrees is stored as a quaternion, whose y is sin(30 / 2) = sin(15 degrees) =
    // 0.258819.
    EXPECT_NEAR(loaded.lastProp.rotation.y, 0.258819f, 1e-6f);

    // The generator writes the town afresh and replays the hand edits: nothing changes.
    const std::string scene = test::ReadAll(town.File(LevelDocument::kScenePath));
    r = RunTowngen(town);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole scene files.
    EXPECT_TRUE(test::ReadAll(town.File(LevelDocument::kScenePath)) == scene);
    // ... also from a town generated without them.
    std::filesystem::remove(town.File(LevelDocument::kScenePath));
    r = RunTowngen(town);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(test::ReadAll(town.File(LevelDocument::kScenePath)) == scene);
    loaded = LoadInTheGame(town);
    EXPECT_EQ(loaded.cell.uvOffset, engine::Vector2Int(5, 2));
    EXPECT_EQ(loaded.lastProp.id, "4001");
}

// Edits are all or nothing: the first one is valid, yet it must not reach the disk because the
// second and third are refused. Both problems are reported in one run, counted from 1.
TEST(EditRoundTrip, InvalidEditsWriteNothing) {
    test::TownCopy town;
    const std::string editsFile = (town.dir() / "EDITS.json").string();
    test::WriteAll(editsFile, R"({"edits": [
      {"op": "cell", "at": [50, 10], "rotate": 1},
      {"op": "cell", "at": [50, 10], "uvOffset": [12, 0]},
      {"op": "place", "list": "props", "id": "4001"},
      {"op": "cell", "at": [30, 10], "rotate": 2}
    ]})");
    const std::string scene = test::ReadAll(town.File(LevelDocument::kScenePath));
    RunResult r = RunSinkhole("--edit --apply " + editsFile + " --headless", Env(town));
    EXPECT_EQ(r.exitCode, 2);
    // The whole text is compared, so an extra complaint about edit 1 or 4 would fail too. Tile
    // column 12 is out of range because an atlas 8 wide has columns 0 to 7.
    EXPECT_EQ(r.err, "sinkhole: " + editsFile +
                         ": edit 2 (\"cell\"): tile (12, 0) is outside the 8 x 4 atlas\n" +
                         "sinkhole: " + editsFile + ": edit 3 (\"place\"): needs \"position\"\n" +
                         "sinkhole: nothing written\n");
    EXPECT_TRUE(test::ReadAll(town.File(LevelDocument::kScenePath)) == scene);
    EXPECT_FALSE(std::filesystem::exists(town.EditsFile()));

    // Broken input at the boundary: one line naming the file, exit 2.
    const std::pair<const char*, const char*> broken[] = {
        {"{\"edits\": [", "not valid JSON"},
        {"{\"edits\": [{\"op\": \"start\", \"area\": 1e400}]}", "not valid JSON (number overflow"},
        {"[]", "must be {\"edits\": [ ... ]}"},
    };
    // 1e400 is well-formed JSON but larger than a double can hold (about 1.8e308), so the parser
    // reports an overflow, not a syntax error.
    for (const auto& [text, problem] : broken) {
        test::WriteAll(editsFile, text);
        r = RunSinkhole("--edit --apply " + editsFile + " --headless", Env(town));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(editsFile), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(problem), std::string::npos) << r.err;
    }
    r = RunSinkhole("--edit --apply " + (town.dir() / "missing.json").string() + " --headless",
                    Env(town));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("missing.json: not found"), std::string::npos) << r.err;
    // A folder or a FIFO in place of the file is refused without being opened (a FIFO would
    // block the read).
    const std::string folder = (town.dir() / "folder.json").string(),
                      fifo = (town.dir() / "fifo.json").string();
    std::filesystem::create_directory(folder);
    // Owner read and write are granted, so a refusal cannot come from missing permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : {folder, fifo}) {
        r = RunSinkhole("--edit --apply " + file + " --headless", Env(town));
        EXPECT_EQ(r.exitCode, 2);
        // The path followed by a colon is all that is required here; the wording of the reason is
        // left open.
        EXPECT_NE(r.err.find(file + ": "), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    r = RunSinkhole("--edit --headless", Env(town));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--edit --headless needs --apply EDITS.json"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace game
