// Faults in the level data stop start-up with a message naming the file and the record,
// instead of crashing when the placement is made or the area is entered.
#include "game/Scripts/LevelCreate/LevelDataCheck.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/resources/ResourceError.h"
#include "game/Scripts/Excel/ConfigDataManager.h"
#include "game/Scripts/LevelCreate/DataAsset/SceneData.h"

namespace game {
namespace {

// Checks that sound level data is accepted and that each single fault is refused with a
// ResourceError naming the file and the record. TwoAreas builds the sound data, and every row of
// the test damages a fresh copy of it, so faults cannot mix. The tables are filled by hand with
// just the two keys that data uses.
SceneData TwoAreas() {
    SceneData d;
    ObjectData bench("4001", 3, {}, engine::Quaternion::Identity(), engine::Vector3::One());
    d.propsData = {bench};
    d.buildingsData = {
        ObjectData("2001", 1, {}, engine::Quaternion::Identity(), engine::Vector3::One())};
    for (int a = 0; a < 2; ++a) {
        AreaData area;
        area.areaName = "area" + std::to_string(a);
        // Two sub-areas are enough to be accepted; the row that removes one is refused. The bench
        // sits in the second, where the first row looks for it.
        area.miniAreaDatas.resize(2);
        area.miniAreaDatas[1].objectDatas = {bench};
        d.areasData.push_back(area);
    }
    d.blockNode = {LevelMapData({0, 0}, 20, {0, 0}, 0, 3, 0),
                   LevelMapData({20, 0}, 20, {0, 0}, 0, 3, 2)};
    return d;
}

TEST(LevelDataCheck, FaultsNameTheFileAndTheRecord) {
    ConfigDataManager tables;
    tables.dicPropsConfig["4001"] = {};
    tables.dicBuildingsConfig["2001"] = {};
    const std::string file = "/res/LevelMap/SceneOne_SceneDatas.asset.json";
    // The undamaged data must pass first, or the rows below could be reporting a fault that was
    // there all along.
    EXPECT_NO_THROW(LevelDataCheck::Check(TwoAreas(), tables, file));

    struct Row {
        const char* what;
        std::function<void(SceneData&)> breakIt;
        const char* message;
    };
    // Each message is a fragment of the expected text. A key is looked up only in the table its
    // configID selects: with configID 1 the bench's "4001" is missing, although the props table
    // has it. With two areas, index 3 is one too many.
    const Row rows[] = {
        {"configID above 5",
         [](SceneData& d) { d.areasData[1].miniAreaDatas[1].objectDatas[0].configID = 6; },
         "sceneData.areasData[1].miniAreaDatas[1].objectDatas[0] (\"4001\"): configID 6 names no"},
        {"negative configID", [](SceneData& d) { d.propsData[0].configID = -1; },
         "sceneData.propsData[0] (\"4001\"): configID -1"},
        {"key missing from its table", [](SceneData& d) { d.buildingsData[0].id = "2999"; },
         "sceneData.buildingsData[0] (\"2999\"): configuration table 1 has no row \"2999\""},
        {"key in another table", [](SceneData& d) { d.propsData[0].configID = 1; },
         "configuration table 1 has no row \"4001\""},
        {"area index beyond the areas", [](SceneData& d) { d.blockNode[1].firstPlayAreaIndex = 3; },
         "sceneData.blockNode[1]: firstPlayAreaIndex 3"},
        {"negative area index", [](SceneData& d) { d.blockNode[0].firstPlayAreaIndex = -1; },
         "sceneData.blockNode[0]: firstPlayAreaIndex -1"},
        {"one sub-area", [](SceneData& d) { d.areasData[1].miniAreaDatas.pop_back(); },
         "sceneData.areasData[1] (\"area1\"): 1 sub-areas"},
        {"more areas than unlock flags",
         [](SceneData& d) { d.areasData.resize(5, d.areasData[0]); }, "5 areas"},
    };
    for (const Row& row : rows) {
        SceneData d = TwoAreas();
        row.breakIt(d);
        try {
            LevelDataCheck::Check(d, tables, file);
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << row.what << ": accepted";
        } catch (const engine::ResourceError& e) {
            std::string m = e.what();
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test.
            EXPECT_EQ(m.rfind(file + ": ", 0), 0u) << m;
            EXPECT_NE(m.find(row.message), std::string::npos) << row.what << ": " << m;
        }
    }
}

}  // namespace
}  // namespace game
