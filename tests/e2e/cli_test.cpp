// The command line of sinkhole, run as a player or a script would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunSinkhole.h"

TEST(CommandLine, HeadlessRunPrintsOneSummaryLine) {
    RunResult r = RunSinkhole("--headless --frames 10 --summary --data-dir /tmp/sinkhole-cli-test");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["frames"], 10);
    for (const char* key : {"state", "score", "coins", "playCount", "swallowed", "pool"})
        EXPECT_TRUE(summary.contains(key)) << key;
}

TEST(CommandLine, ProfileOfADrawnRunCountsDrawCalls) {
    // A window (offscreen): the home screen's frames are drawn and their draw calls counted.
    RunResult r = RunSinkhole("--frames 20 --profile --data-dir /tmp/sinkhole-cli-test");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto summary = nlohmann::json::parse(r.out);
    const nlohmann::json& home = summary["profile"]["home"];
    EXPECT_EQ(home["frames"], 20);
    EXPECT_GT(home["drawCalls"]["median"].get<int>(), 0);
    EXPECT_LE(home["drawCalls"]["max"].get<int>(), 64);
    EXPECT_GT(home["cpuUs"]["max"].get<int>(), 0);
}

TEST(CommandLine, BadInputExitsWithCodeTwoAndOneClearMessage) {
    struct Row {
        const char* args;
        const char* env;
        const char* message;
    };
    const Row rows[] = {
        {"--frobnicate", "", "unknown option --frobnicate"},
        {"--frames", "", "--frames needs a value"},
        {"--frames -3", "", "--frames needs a whole number"},
        {"--headless --frames 1", "SINKHOLE_RESOURCES=/nonexistent", "/nonexistent/Scenes/Main.scene.json"},
    };
    for (const Row& row : rows) {
        RunResult r = RunSinkhole(row.args, row.env);
        EXPECT_EQ(r.exitCode, 2) << row.args;
        EXPECT_NE(r.err.find(row.message), std::string::npos) << row.args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << row.args;
    }
}
