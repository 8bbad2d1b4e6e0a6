/*
 * Checks the configuration tables from two sides. The first group runs inside the full game
 * fixture and asks Temp for objects by key and table number, then looks at the log, the object's
 * name and the pool queue behind it. The second group builds a bare manager over a temporary
 * resource root filled with small JSON files, so that Init meets empty, missing and malformed
 * tables without touching the game's own.
 */
#include "game/Scripts/Excel/ConfigDataManager.h"

#include <gtest/gtest.h>

#include "game/Scripts/ObjectPool.h"
#include "tests/engine/render/TempResources.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using test::GameFixture;
using test::LogCapture;

class TempTest : public GameFixture {
protected:
    // The base SetUp has to run first: it starts the framework that turns logging off, and
    // enabling the log earlier would be undone.
    void SetUp() override {
        GameFixture::SetUp();
        engine::Debug::SetEnabled(true);  // the framework switched it off
    }
};

TEST_F(TempTest, BallsTableLogsTheKeyBeforeTheLookupEvenWhenItFails) {
    LogCapture log;
    EXPECT_THROW(ConfigDataManager::Temp("no-such-ball", 0), std::out_of_range);
    EXPECT_EQ(log.lines, std::vector<std::string>{"id:no-such-ball"});

    log.lines.clear();
    EXPECT_EQ(ConfigDataManager::Temp("1001", 0)->name(), "1001");
    EXPECT_EQ(log.lines, std::vector<std::string>{"id:1001"});

    log.lines.clear();
    ConfigDataManager::Temp("2001", 1);  // other tables do not log
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TempTest, TableOutsideTheSixGivesNothing) {
    // The tables are numbered 0 to 5, so 6 is the first number past the end and -1 the last before
    // the start. The key itself exists in table 0, which leaves the number as the only reason for
    // the null result.
    for (int configID : {6, -1}) {
        SCOPED_TRACE(configID);
        LogCapture log;
        // Both counts are taken before the call, so an object or an empty queue left behind by the
        // refused request would show.
        size_t objects = app->scene().ObjectCount();
        size_t queues = ObjectPool::pool.size();
        EXPECT_EQ(ConfigDataManager::Temp("1001", configID), nullptr);
        EXPECT_EQ(app->scene().ObjectCount(), objects);
        EXPECT_EQ(ObjectPool::pool.size(), queues);
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST_F(TempTest, TwoKeysOfOneModelAreTwoNamedObjectsInTwoQueues) {
    // Objects are named and queued by key, not by model.
    engine::GameObject* a = ConfigDataManager::Temp("1001", 0);
    engine::GameObject* b = ConfigDataManager::Temp("1002", 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "1001");
    EXPECT_EQ(b->name(), "1002");
    EXPECT_EQ(a->tag(), "Balls");
    EXPECT_EQ(ObjectPool::pool.count("1001"), 1u);
    EXPECT_EQ(ObjectPool::pool.count("1002"), 1u);
}

TEST_F(TempTest, RecycledObjectComesBackNamedByItsKey) {
    engine::GameObject* first = ConfigDataManager::Temp("6001", 4);
    // The object goes into the queue of its key, and the next request for that key must take it
    // from there; the equal pointers below prove that no second one was built.
    ObjectPool::SetObject(first);
    engine::GameObject* again = ConfigDataManager::Temp("6001", 4);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->name(), "6001");
    EXPECT_TRUE(again->activeSelf());
}

TEST_F(TempTest, ModelFoldersFollowTheTableOrder) {
    const ConfigDataManager& tables = *framework->configDataManager;
    EXPECT_EQ(tables.resPath,
              (std::array<std::string, 6>{"Model/Balls/", "Model/Buildings/", "Model/Natures/",
                                          "Model/Prop/", "Model/Vehicle/", "Model/Animals/"}));
    EXPECT_EQ(tables.dicAnimalConfig.at("5001").ModelName, "Animals_Gecko");
    EXPECT_EQ(tables.dicBallsConfig.at("1005").ModelName, "Ball_Soccer");
    EXPECT_EQ(tables.dicBallsConfig.at("1005").IncreaseRadius, 3);
}

// Tables written into a resource root of the test's own.
class TableFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // All six files exist from the start, so a test rewrites just the table it is about and
        // Init finds the others valid.
        for (const char* name : kTables) Write(name, "{}");
    }
    void Write(const std::string& table, const std::string& text) {
        test::WriteAll(root.File("Excel/" + table + ".json"), text);
    }

    static constexpr const char* kTables[] = {"AnimalConfig",  "BallsConfig", "BuildingsConfig",
                                              "NaturesConfig", "PropsConfig", "VehiclesConfig"};
    test::TempDir root;
    // Declared after root because its initializer reads root's path. Members are destroyed in
    // reverse order, so the directory also outlives the resource root that points at it.
    testsupport::ResourceRoot resources{root.path().string()};
};

TEST_F(TableFilesTest, EmptyObjectLoadsAsAnEmptyTable) {
    Write("PropsConfig",
          R"({"4001": {"ModelID": 1, "ModelName": "Bench_A", "IncreaseRadius": 2}})");
    ConfigDataManager tables;
    tables.Init();
    EXPECT_TRUE(tables.dicBallsConfig.empty());
    EXPECT_EQ(tables.dicPropsConfig.size(), 1u);
    EXPECT_EQ(tables.dicPropsConfig.at("4001").ModelName, "Bench_A");
}

TEST_F(TableFilesTest, UnusableTableStopsLoadingAndIsNamed) {
    struct Case {
        const char* what;
        const char* table;
        const char* text;  // nullptr: the file is missing
        const char* problem;
    };
    const Case cases[] = {
        {"missing", "BallsConfig", nullptr, "not found"},
        {"not JSON", "NaturesConfig", "{\"3001\": {", "not valid JSON"},
        {"not an object", "VehiclesConfig", "[1, 2]", "JSON object"},
        {"row lacks a field", "AnimalConfig", R"({"5001": {"ModelID": 1, "ModelName": "G"}})",
         "row \"5001\""},
        {"row of wrong type", "BuildingsConfig",
         R"({"2001": {"ModelID": 1, "ModelName": 7, "IncreaseRadius": 1}})", "row \"2001\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores all six on every pass, so the damage of the previous case, a removed file
        // included, is gone and c.table is the only bad one.
        for (const char* name : kTables) Write(name, "{}");
        if (c.text)
            Write(c.table, c.text);
        else
            std::filesystem::remove(root.File(std::string("Excel/") + c.table + ".json"));
        ConfigDataManager tables;
        try {
            tables.Init();
            // Reached only if Init returns normally; without it a table accepted by mistake would
            // let the case pass.
            ADD_FAILURE() << "expected a ResourceError";
        } catch (const engine::ResourceError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(std::string("Excel/") + c.table), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace game
