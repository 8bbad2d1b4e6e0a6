// sinkhole --autoplay plays a whole turn and goes on into the next one (with --profile).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunSinkhole.h"

namespace {

namespace fs = std::filesystem;

TEST(AutoplayRunTest, PlaysAWholeTurnAndContinuesIntoTheNext) {
    std::string pattern = (fs::temp_directory_path() / "sinkhole-autoplay-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    RunResult r = RunSinkhole("--headless --autoplay --seed 1 --data-dir '" + dir.string() +
                              "' --frames 9000 --profile");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["frames"], 9000);
    EXPECT_GE(summary["playCount"].get<int>(), 1);
    EXPECT_GE(summary["coins"].get<int>(), 1);
    EXPECT_GT(summary["swallowed"].get<int>(), 0);
    EXPECT_NE(summary["state"], "StartState");
    EXPECT_NE(summary["state"], "EndState");  // continued

    // --profile: every frame is filed under one phase of the turn, in play order.
    const nlohmann::json& profile = summary["profile"];
    int64_t frames = 0;
    for (const char* phase : {"home", "loading", "map", "stageOne", "endScreen"}) {
        ASSERT_TRUE(profile.contains(phase)) << phase << ": " << profile.dump();
        const nlohmann::json& p = profile[phase];
        frames += p["frames"].get<int64_t>();
        EXPECT_LE(p["cpuUs"]["median"].get<int64_t>(), p["cpuUs"]["p99"].get<int64_t>()) << phase;
        EXPECT_LE(p["cpuUs"]["p99"].get<int64_t>(), p["cpuUs"]["max"].get<int64_t>()) << phase;
        EXPECT_TRUE(p["drawCalls"].is_null()) << phase;  // headless: nothing drawn
        EXPECT_GE(p["fixedShare"].get<double>(), 0.0);
        EXPECT_LE(p["fixedShare"].get<double>(), 1.0);
    }
    for (const char* later : {"stageTwo", "stageThree"})
        if (profile.contains(later)) frames += profile[later]["frames"].get<int64_t>();
    EXPECT_EQ(frames, 9000);

    std::ifstream in(dir / "MyArchive.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json record = nlohmann::json::parse(text.str());
    EXPECT_EQ(record["playCount"], summary["playCount"]);
    EXPECT_EQ(record["coins"], summary["coins"]);
    // The first turn is on area 0: the bot chases its geckos with the sub-area's objects.
    EXPECT_GT(record["swallowGeckoCount"].get<int>(), 0);
    EXPECT_TRUE(summary["animals"].is_number_integer());
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
