// A whole turn played headless through the player's inputs (the autoplay bot): start ->
// the area's tag on the map -> swallow -> time out -> end screen -> continue -> the game
// state again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/Debug/AutoPlay.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/MainGame/Airplane.h"
#include "game/Scripts/MainGame/AirplaneManager.h"
#include "game/Scripts/MainGame/BottomInspector.h"
#include "game/Scripts/MainGame/Water.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

class TurnTest : public test::GameFixture {};

TEST_F(TurnTest, AWholeTurnFromStartToTheNextChoiceOfArea) {
    AutoPlay::Install();
    auto* inspector = engine::GameObject::Find("BottomInspector")->GetComponent<BottomInspector>();
    const std::string save = dataDir.File("MyArchive.txt");

    std::vector<GameFlowStateEnum> states{State()};
    std::vector<std::string> saves{test::ReadAll(save)};
    int32_t scoreAtEnd = -1;
    int64_t swallowedAtEnd = -1;
    // The turn's first visit of the game state, its stages, the end, and the next visit.
    for (int frame = 0; frame < 12000; ++frame) {
        app->Step();
        if (State() != states.back()) {
            states.push_back(State());
            if (State() == GameFlowStateEnum::EndState) {
                scoreAtEnd = MarchingCube::Instance->playerController->score;
                swallowedAtEnd = inspector->swallowedCount;
            }
        }
        std::string text = test::ReadAll(save);
        if (text != saves.back()) saves.push_back(text);
        if (states.size() > 2 && State() == GameFlowStateEnum::GameState) break;
    }

    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states.front(), GameFlowStateEnum::StartState);
    EXPECT_EQ(states[1], GameFlowStateEnum::GameState);
    EXPECT_EQ(states[states.size() - 2], GameFlowStateEnum::EndState);
    EXPECT_EQ(states.back(), GameFlowStateEnum::GameState);
    EXPECT_GT(swallowedAtEnd, 0);
    EXPECT_GT(scoreAtEnd, 0);

    // Written once, when the turn ended: the coins for the score and one turn played.
    const ArchiveData& record = framework->archiveManager->archiveData;
    ASSERT_EQ(saves.size(), 2u);
    // What still falls after the save (the end screen) is counted in the record and
    // written at the end of the next turn.
    const auto saved = nlohmann::json::parse(saves.back());
    const auto now = nlohmann::json::parse(record.ToJson());
    for (const char* key : {"coins", "playCount", "playADArea", "maxScore"})
        EXPECT_EQ(saved[key], now[key]) << key;
    for (const char* key : {"swallowBuildingCount", "swallowVehicleCount", "swallowGeckoCount"})
        EXPECT_LE(saved[key].get<int>(), now[key].get<int>()) << key;
    EXPECT_EQ(record.playCount, 1);
    EXPECT_EQ(record.coins, scoreAtEnd / 100 + 1);
    EXPECT_EQ(flow->playerPlayedAreas[0], true);
    EXPECT_EQ(MarchingCube::Instance->playerController->score, 0);

    // Airplanes crossed the sky during the turn; the end of the turn put each one back in the
    // pool, once. Every lake is full again.
    const AirplaneManager& planes = *framework->airplaneManager;
    EXPECT_GT(planes.Sent(), 0);
    EXPECT_EQ(planes.Aloft(), 0);
    ASSERT_TRUE(ObjectPool::pool.contains(Airplane::kKey));
    const auto& queue = ObjectPool::pool.at(Airplane::kKey);
    std::set<engine::GameObject*> distinct;
    for (const auto& plane : queue) {
        ASSERT_TRUE(plane);
        EXPECT_FALSE(plane->activeSelf());
        distinct.insert(plane.Get());
    }
    EXPECT_EQ(distinct.size(), queue.size());
    int lakes = 0;
    Water::ForEach([&](Water& lake) {
        ++lakes;
        EXPECT_TRUE(lake.gameObject()->activeSelf());
        EXPECT_EQ(lake.addToPlayerScore, 0);
        EXPECT_FLOAT_EQ(lake.transform()->localScale().x, lake.originScale);
    });
    EXPECT_EQ(lakes, 4);
}

}  // namespace
}  // namespace game
