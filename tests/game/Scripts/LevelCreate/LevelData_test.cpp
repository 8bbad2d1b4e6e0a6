// The shipped level data and tables, checked against the rules the game relies on, and what
// start-up does with level data it cannot use.
#include <gtest/gtest.h>

#include <set>

#include "engine/resources/Prefab.h"
#include "game/Scripts/Excel/ConfigDataManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/LevelCreate/DataAsset/HomeScenePanelAreaPreviewAsset.h"
#include "game/Scripts/LevelCreate/DataAsset/SceneDataAsset.h"
#include "game/Scripts/ObjectPool.h"
#include "tests/engine/render/TempResources.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

// Checks the real level data against the configuration tables and models, then tries start-up on
// scene files that are missing, damaged or empty. ShippedDataTest loads tables and scene once per
// test, and its ModelOf turns a placement into the model path and tag to expect, so one loop can
// check them all. LevelAssetFilesTest points the resource root at a temporary directory instead
// and constructs a GameFlow on each file it writes. Both go through the static ObjectPool, so each
// calls its Init before loading.
class ShippedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ObjectPool::Init();
        tables.Init();
        // Points into the loaded asset and copies nothing, so it is usable only while that asset
        // stays loaded.
        scene =
            &ObjectPool::GetDataAsset<SceneDataAsset>("LevelMap/SceneOne_SceneDatas")->sceneData;
    }

    // The row's model and the tag its objects must carry, or "" when the key is unknown.
    std::pair<std::string, std::string> ModelOf(const ObjectData& d) const {
        // Indexed by configID, so the order must match the switch below: 3 looks in the props
        // table and expects the tag "Prop".
        static const char* kTags[] = {"Balls", "Buildings", "Natures", "Prop", "Vehicle", "Animal"};
        // Generic because the tables differ in row type; each needs only a string key and a
        // ModelName.
        auto look = [&](const auto& table) -> std::string {
            auto it = table.find(d.id);
            return it == table.end() ? "" : it->second.ModelName;
        };
        std::string model;
        switch (d.configID) {
            case 0:
                model = look(tables.dicBallsConfig);
                break;
            case 1:
                model = look(tables.dicBuildingsConfig);
                break;
            case 2:
                model = look(tables.dicNaturesConfig);
                break;
            case 3:
                model = look(tables.dicPropsConfig);
                break;
            case 4:
                model = look(tables.dicVehiclesConfig);
                break;
            case 5:
                model = look(tables.dicAnimalConfig);
                break;
            default:
                // Leaving here keeps a configID outside 0 to 5 from indexing resPath and kTags
                // below.
                return {"", ""};
        }
        // A row with an empty ModelName is treated like an unknown key.
        if (model.empty()) return {"", ""};
        return {tables.resPath[static_cast<size_t>(d.configID)] + model, kTags[d.configID]};
    }

    ConfigDataManager tables;
    const SceneData* scene = nullptr;
};

TEST_F(ShippedDataTest, EveryPlacementNamesARowWhoseModelExistsWithItsTablesTag) {
    // Holds pointers into the scene's own lists, which stay unchanged during the test.
    std::vector<const ObjectData*> all;
    for (const auto& d : scene->buildingsData) all.push_back(&d);
    for (const auto& d : scene->propsData) all.push_back(&d);
    for (const auto& area : scene->areasData)
        for (const auto& mini : area.miniAreaDatas)
            for (const auto& d : mini.objectDatas) all.push_back(&d);
    ASSERT_FALSE(all.empty());
    for (const ObjectData* d : all) {
        auto [model, tag] = ModelOf(*d);
        // Fatal, because without a model path there is nothing to load; the message gives the key
        // and table to look up.
        ASSERT_FALSE(model.empty()) << "no row \"" << d->id << "\" in table " << d->configID;
        const engine::GameObject* prefab = engine::PrefabLoader::Load(model);
        EXPECT_EQ(prefab->tag(), tag) << model;
    }
    // The gecko the animal manager spawns, and the sparrow it instances.
    EXPECT_EQ(ModelOf(ObjectData("5001", 5, {}, {}, {})).second, "Animal");
    EXPECT_NE(engine::PrefabLoader::TryLoad("Model/Animals/Animals_Sparrow"), nullptr);
}

TEST_F(ShippedDataTest, AreasAndCellsKeepTheLevelRules) {
    ASSERT_GE(scene->areasData.size(), 1u);
    EXPECT_LE(scene->areasData.size(), 4u);  // the save record has four area flags
    for (const AreaData& area : scene->areasData) {
        SCOPED_TRACE(area.areaName);
        EXPECT_GE(area.miniAreaDatas.size(), 2u);
        EXPECT_FALSE(area.areaName.empty());
    }
    // A set, so cells sharing an index count once. The indices lie between 0 and the number of
    // areas, so reaching that number plus one takes every value: with 4 areas, all of 0, 1, 2, 3
    // and 4. Index 0 is the ground outside the areas.
    std::set<int> cellAreas;
    for (const LevelMapData& cell : scene->blockNode) {
        EXPECT_GE(cell.firstPlayAreaIndex, 0);
        EXPECT_LE(cell.firstPlayAreaIndex, static_cast<int>(scene->areasData.size()));
        cellAreas.insert(cell.firstPlayAreaIndex);
    }
    // Every area has ground, and some ground belongs to no area.
    EXPECT_EQ(cellAreas.size(), scene->areasData.size() + 1);

    auto* preview = ObjectPool::GetDataAsset<HomeScenePanelAreaPreviewAsset>(
        "LevelMap/ObjectDatas_SceneOne_Preview");
    // More panel areas than fit in the strip's 120 units at once.
    ASSERT_GE(preview->homeScenePanelAreas.size(), 6u);
    for (const auto& panel : preview->homeScenePanelAreas)
        EXPECT_FALSE(panel.levelMapDatas.empty());
}

class LevelAssetFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ObjectPool::Init(); }
    // Runs before the members are destroyed, so the pool is set up anew while the temporary
    // directory still exists.
    void TearDown() override { ObjectPool::Init(); }
    // Must be declared before resources, which is built from its path; destruction runs the other
    // way round, so the directory outlives resources.
    test::TempDir root;
    testsupport::ResourceRoot resources{root.path().string()};
};

TEST_F(LevelAssetFilesTest, UnusableSceneDataStopsStartUpNamingTheFile) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
        const char* problem;
    };
    // Each list is present but empty. The "field missing" case is this text without
    // playerFreeMoveRange, and the wrong type case puts a number where the blockNode list belongs.
    const char* kValidScene =
        R"({"sceneData": {"blockNode": [], "buildingsData": [], "propsData": [], "areasData": [], "playerFreeMoveRange": [0, 0, 0, 0]}})";
    const Case cases[] = {
        {"missing", nullptr, "not found"},
        {"not JSON", R"({"sceneData": )", "malformed JSON"},
        {"field missing",
         R"({"sceneData": {"blockNode": [], "buildingsData": [], "propsData": [], "areasData": []}})",
         "playerFreeMoveRange"},
        {"field of wrong type",
         R"({"sceneData": {"blockNode": 3, "buildingsData": [], "propsData": [], "areasData": [], "playerFreeMoveRange": [0, 0, 0, 0]}})",
         "does not match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pool is set up again for each case, so that no case depends on what an earlier one
        // loaded.
        ObjectPool::Init();
        std::string file = root.File("LevelMap/SceneOne_SceneDatas.asset.json");
        // Clears what the previous case left, so a case without text really has no file. Removing
        // a file that does not exist is no error.
        std::filesystem::remove(file);
        if (c.text) test::WriteAll(file, c.text);
        try {
            // The constructor itself reads the scene data, so this declaration is where the
            // exception is expected.
            GameFlow flow;
            ADD_FAILURE() << "expected a ResourceError";
        } catch (const engine::ResourceError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("LevelMap/SceneOne_SceneDatas.asset.json"), std::string::npos)
                << message;
            // The file name appears in every message; this fragment shows that start-up failed for
            // the reason the case set up.
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
    // And a complete record, however empty, loads.
    ObjectPool::Init();
    test::WriteAll(root.File("LevelMap/SceneOne_SceneDatas.asset.json"), kValidScene);
    GameFlow flow;
    // There is one flag per area, so no areas means no flags, and "all played" holds because no
    // flag is left unset.
    EXPECT_TRUE(flow.playerPlayedAreas.empty());
    EXPECT_TRUE(flow.IsAllAreasPlayed());
}

}  // namespace
}  // namespace game
