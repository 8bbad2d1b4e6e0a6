// The stages of a turn: what entering each one sets, and their handlers' edge cases that
// GameFlow_test does not walk through.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/FollowFraming.h"
#include "engine/camera/VirtualCamera.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

class StagesTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        hole = ObjectPool::GetObject("PlayerController")->GetComponent<PlayerController>();
        MarchingCube::Instance->playerController = hole;
        flow->SetCurrAreaIndex(2);
    }
    // As the fall detector hands objects over: through a copy of the hook.
    void Swallow(engine::GameObject* go) {
        auto handler = flow->fallGOAction;
        ASSERT_TRUE(handler);
        handler(go);
    }
    // Enters the game state and loads the current area's sub-areas.
    void EnterArea() {
        flow->ChangeState(GameFlowStateEnum::GameState);
        StepUntilTownPlaced();
        flow->LoadCurrAreaGOs();
        StepFrames(static_cast<int>(flow->CurrAreaData().miniAreaDatas.size()) + 1);
        ASSERT_EQ(flow->areasGO.size(), flow->CurrAreaData().miniAreaDatas.size());
    }
    GameFlowStateEnum State() const { return flow->currState->state; }

    PlayerController* hole = nullptr;
};

TEST_F(StagesTest, EachStageBoundsTheHoleAndStageThreeFollowsIt) {
    EnterArea();
    hole->radius = 2.5f;
    const AreaData& area = flow->CurrAreaData();

    flow->ChangeState(GameFlowStateEnum::GameStateStageTwo);
    EXPECT_EQ(hole->bound, area.miniAreaDatas[1].playerActivityBound);
    EXPECT_TRUE(flow->fallGOAction);

    flow->ChangeState(GameFlowStateEnum::GameStateStageThree);
    EXPECT_EQ(hole->bound, flow->sceneDataSO->sceneData.playerFreeMoveRange);
    EXPECT_EQ(framework->vc_move->priority(), 20);
    EXPECT_FLOAT_EQ(framework->followFraming->cameraDistance(), 2.5f * 5);
    EXPECT_GT(framework->vc_move->priority(), framework->vc_main->priority());
}

TEST_F(StagesTest, WhatFallsBeforeTheAreaIsLoadedIsOnlyTakenOutOfPlay) {
    flow->ChangeState(GameFlowStateEnum::GameState);
    StepUntilTownPlaced();
    ASSERT_TRUE(flow->areasGO.empty());
    engine::GameObject* building = flow->buildings.at(0);
    Swallow(building);
    EXPECT_FALSE(building->activeSelf());
    EXPECT_EQ(State(), GameFlowStateEnum::GameState);

    // Only the first sub-area loaded so far: a second-area object is counted nowhere yet.
    flow->LoadCurrAreaGOs();
    StepFrames(1);
    ASSERT_EQ(flow->areasGO.size(), 1u);
    engine::GameObject* prop = flow->props.at(0);
    Swallow(prop);
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_EQ(flow->areasGO.size(), 1u);
}

TEST_F(StagesTest, StageTwoWithAnEmptiedSecondListWaitsForTheTime) {
    EnterArea();
    // Every second-area object is swallowed during stage one.
    const std::vector<engine::GameObject*> second = flow->areasGO[1];
    for (engine::GameObject* go : second) Swallow(go);
    EXPECT_TRUE(flow->areasGO[1].empty());
    EXPECT_EQ(State(), GameFlowStateEnum::GameState);
    const std::vector<engine::GameObject*> first = flow->areasGO[0];
    for (engine::GameObject* go : first) Swallow(go);
    ASSERT_EQ(State(), GameFlowStateEnum::GameStateStageTwo);

    // Nothing in stage two can empty the list again: the turn stays here.
    for (engine::GameObject* go : {flow->buildings.at(0), flow->props.at(0)}) {
        Swallow(go);
        EXPECT_FALSE(go->activeSelf());
    }
    EXPECT_EQ(State(), GameFlowStateEnum::GameStateStageTwo);
}

}  // namespace
}  // namespace game
