// The command line of sinkhole, run as a player or a script would.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "RunSinkhole.h"
#include "engine/render/Bitmap.h"

// Each test hands one command line to RunSinkhole and checks what a caller would see: the exit
// code, the JSON on standard output, the messages on standard error, or a screenshot read back
// from disk. Good runs must end with 0 and print parseable JSON. Bad ones must end with 2, name
// the problem and leave standard output empty.
TEST(CommandLine, HeadlessRunPrintsOneSummaryLine) {
    RunResult r = RunSinkhole("--headless --frames 10 --summary --data-dir /tmp/sinkhole-cli-test");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The parser throws on anything but white space after the value, so this also proves that
    // nothing else was printed to standard output.
    auto summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["frames"], 10);
    for (const char* key : {"state", "score", "coins", "playCount", "swallowed", "pool"})
        EXPECT_TRUE(summary.contains(key)) << key;
}

TEST(CommandLine, WindowSizeGivesTheScreenshotsSize) {
    const std::string shot = testing::TempDir() + "sinkhole-cli-window.png";
    // The run is not headless, because a screenshot needs drawn frames; SDL's offscreen driver
    // gives it a window without a display.
    RunResult r = RunSinkhole(
        "--window 320x180 --frames 3 --screenshot " + shot + " --data-dir /tmp/sinkhole-cli-test",
        "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream file(shot, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    engine::Bitmap image;
    std::string error;
    ASSERT_TRUE(engine::Bitmap::Decode(bytes, image, error)) << error;
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 180);
}

TEST(CommandLine, ProfileOfADrawnRunCountsDrawCalls) {
    // A window (offscreen): the home screen's frames are drawn and their draw calls counted.
    RunResult r = RunSinkhole("--frames 20 --profile --data-dir /tmp/sinkhole-cli-test");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto summary = nlohmann::json::parse(r.out);
    const nlohmann::json& home = summary["profile"]["home"];
    // Nobody taps start in this run, so all 20 frames belong to the home phase.
    EXPECT_EQ(home["frames"], 20);
    EXPECT_GT(home["drawCalls"]["median"].get<int>(), 0);
    // The bound is on the maximum, since a median would hide a single expensive frame.
    EXPECT_LE(home["drawCalls"]["max"].get<int>(), 64);
    EXPECT_GT(home["cpuUs"]["max"].get<int>(), 0);
}

TEST(CommandLine, BadInputExitsWithCodeTwoAndOneClearMessage) {
    struct Row {
        const char* args;
        const char* env;
        const char* message;
    };
    // The values sit where a careless parser would go wrong: 4294967297 is 2^32 + 1 and would wrap
    // to seed 1 in 32 bits, and the twenty nines overflow even 64 bits. The shell turns '' into an
    // empty argument, which is not the same as a missing one. "1280x" has a good width, so the
    // complaint must be about the height.
    const Row rows[] = {
        {"--frobnicate", "", "unknown option --frobnicate"},
        {"--frames", "", "--frames needs a value"},
        {"--frames -3", "", "--frames needs a whole number"},
        {"--frames 99999999999999999999", "", "--frames needs a whole number"},
        {"--frames 2.5", "", "--frames needs a whole number"},
        {"--seed 4294967297", "", "--seed needs a whole number from 0 to 4294967295"},
        {"--seed -1", "", "--seed needs a whole number"},
        {"--headless --data-dir ''", "", "--data-dir needs a folder"},
        {"--cloud-res quarter", "", "--cloud-res needs full or half"},
        {"--cloud-res", "", "--cloud-res needs a value"},
        {"--window 1280", "", "--window needs WxH"},
        {"--window 1280x", "", "--window height needs a whole number"},
        {"--window 20x720", "", "--window width needs a whole number from 64 to 8192"},
        {"--window 99999x720", "", "--window width needs a whole number from 64 to 8192"},
        {"--headless --frames 1", "SINKHOLE_RESOURCES=/nonexistent",
         "/nonexistent/Scenes/Main.scene.json"},
    };
    for (const Row& row : rows) {
        RunResult r = RunSinkhole(row.args, row.env);
        EXPECT_EQ(r.exitCode, 2) << row.args;
        // Matched as a substring, so a row may give just the start of its message.
        EXPECT_NE(r.err.find(row.message), std::string::npos) << row.args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << row.args;
    }
}
