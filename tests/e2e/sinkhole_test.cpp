// Runs the built sinkhole executable as a player would start it, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunSinkhole.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// Starts the program as a separate process on a scratch data directory and judges it by its exit
// code, its two output streams and the files it leaves. The fixture makes a new directory for each
// test and removes it afterwards, so no save carries over between tests. The runs ask for a
// summary, which is parsed as JSON from standard output, while warnings and errors are looked for
// on the error stream. This constant is the exact text expected of a fresh save, so key order and
// spacing count.
constexpr const char* kFirstStart =
    R"({"maxScore":0,"swallowBuildingCount":0,"swallowVehicleCount":0,"swallowGeckoCount":0,"coins":0,"playCount":0,"playADArea":[true,false,false,false]})";

// A file that can't be opened reads as an empty string, so a missing save shows up as a failed
// comparison.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SinkholeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sinkhole-e2e-XXXXXX").string();
        // mkdtemp writes the final name into the pattern's own buffer, so the string must be
        // writable and outlive the call.
        dir = mkdtemp(pattern.data());
        // Only named here, not created: the first-start test leaves making it to the program.
        dataDir = dir / "data";
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed clean-up through ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir, ec);
    }

    RunResult Play(const std::string& args, const std::string& env = "") {
        return RunSinkhole(args, env);
    }
    std::string HeadlessRun() const {
        return "--headless --frames 30 --data-dir '" + dataDir.string() + "' --summary";
    }

    fs::path dir, dataDir;
};

TEST_F(SinkholeTest, FirstStartReachesTheStartStateAndWritesTheSaveFile) {
    RunResult r = Play(HeadlessRun());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["frames"], 30);
    EXPECT_EQ(summary["state"], "StartState");
    EXPECT_EQ(summary["coins"], 0);
    EXPECT_EQ(summary["playCount"], 0);
    EXPECT_EQ(ReadAll(dataDir / "MyArchive.txt"), kFirstStart);
    EXPECT_TRUE(r.err.empty()) << r.err;  // the debug log is off

    // A later start reads the record it finds.
    std::ofstream(dataDir / "MyArchive.txt", std::ios::binary) << R"({"coins":42,"playCount":3})";
    r = Play(HeadlessRun());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["coins"], 42);
    EXPECT_EQ(summary["playCount"], 3);
}

TEST_F(SinkholeTest, UnreadableSaveFileIsKeptAsideWithAWarning) {
    fs::create_directories(dataDir);
    // The record breaks off inside a key, so it isn't valid JSON. The temporary stream closes at
    // the end of the statement, which puts the text on disk before the run starts.
    std::ofstream(dataDir / "MyArchive.txt", std::ios::binary) << R"({"coins":12,"playCou)";
    RunResult r = Play(HeadlessRun());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("warning"), std::string::npos) << r.err;
    EXPECT_EQ(ReadAll(dataDir / "MyArchive.txt.corrupt"), R"({"coins":12,"playCou)");
    EXPECT_EQ(ReadAll(dataDir / "MyArchive.txt"), kFirstStart);
    EXPECT_EQ(nlohmann::json::parse(r.out)["state"], "StartState");
}

TEST_F(SinkholeTest, MissingTableStopsStartUpWithOneMessageNamingIt) {
    // A copy of the real resource root without one table (links would lead out of it).
    fs::path root = dir / "Resources";
    fs::copy(engine::Resources::Root(), root, fs::copy_options::recursive);
    // Only the copy loses its table; the real root stays whole for other tests.
    fs::remove(root / "Excel" / "BallsConfig.json");

    RunResult r = Play(HeadlessRun(), "SINKHOLE_RESOURCES='" + root.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("Excel/BallsConfig"), std::string::npos) << r.err;
    // One newline in total means the message is a single line with nothing after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace
