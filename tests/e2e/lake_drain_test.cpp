// sinkhole --autoplay on a first turn: the bot empties area 0, reaches stage three, heads
// for the nearby lake and drains it into the hole; the summary counts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "RunSinkhole.h"

namespace {

namespace fs = std::filesystem;

TEST(LakeDrainTest, TheBotDrainsALakeInStageThree) {
    std::string pattern = (fs::temp_directory_path() / "sinkhole-lake-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    RunResult r = RunSinkhole("--headless --autoplay --seed 1 --data-dir '" + dir.string() +
                              "' --frames 7000 --summary");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = nlohmann::json::parse(r.out);
    EXPECT_GE(summary["lakesDrained"].get<int>(), 1) << r.out;
    // A lake's 1,000 points are in the turn's coins: score / 100 + 1.
    EXPECT_GE(summary["coins"].get<int>(), 11) << r.out;
    EXPECT_EQ(summary["playCount"], 1);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
