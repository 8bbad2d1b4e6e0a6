// sinkhole --autoplay on the lake park: the bot empties the area's two sub-areas, reaches
// stage three, heads for a nearby lake and drains it into the hole; the summary counts it.
// (Area 0's geckos keep a first turn in stage one for much of its time, so the save has the
// lake park unlocked and the bot, offered no video, takes it.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunSinkhole.h"

namespace {

namespace fs = std::filesystem;

TEST(LakeDrainTest, TheBotDrainsALakeInStageThree) {
    std::string pattern = (fs::temp_directory_path() / "sinkhole-lake-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    {
        std::ofstream save(dir / "MyArchive.txt", std::ios::binary);
        save << R"({"maxScore":0,"swallowBuildingCount":0,"swallowVehicleCount":0,)"
             << R"("swallowGeckoCount":0,"coins":0,"playCount":1,)"
             << R"("playADArea":[true,false,true,false]})";
    }
    RunResult r = RunSinkhole("--headless --autoplay --ads-fail --seed 1 --data-dir '" +
                              dir.string() + "' --frames 7000 --summary");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["state"], "GameStateStageThree") << r.out;
    EXPECT_GE(summary["lakesDrained"].get<int>(), 1) << r.out;
    // A lake is worth 1,000 points.
    EXPECT_GE(summary["score"].get<int>(), 1000) << r.out;
    EXPECT_EQ(summary["playCount"], 1);  // the turn still runs
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
