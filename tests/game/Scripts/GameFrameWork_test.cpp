#include "game/Scripts/GameFrameWork.h"

#include <gtest/gtest.h>

#include "engine/camera/FollowFraming.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"

#include "engine/core/Time.h"
#include "game/DebugUI/DebugUI.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/Excel/ConfigDataManager.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/PreviewManager.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using FrameworkTest = test::GameFixture;

TEST_F(FrameworkTest, StartUpEndsInTheStartStateWithEveryManagerReady) {
    EXPECT_EQ(GameFrameWork::instance, framework);
    EXPECT_EQ(State(), GameFlowStateEnum::StartState);
    EXPECT_NE(framework->configDataManager, nullptr);
    EXPECT_NE(framework->cutsceneManager, nullptr);
    EXPECT_NE(framework->animalManager, nullptr);
    EXPECT_NE(framework->archiveManager, nullptr);
    EXPECT_NE(framework->adManager, nullptr);
    // The start state made the ground manager through the pool and the preview.
    ASSERT_NE(MarchingCube::Instance, nullptr);
    EXPECT_EQ(flow->marchingCube, MarchingCube::Instance);
    EXPECT_EQ(ObjectPool::pool.count("MC/MarchingCube"), 1u);
    EXPECT_EQ(MarchingCube::Instance->levelMapDatas, &flow->sceneDataSO->sceneData.blockNode);
    // The preview is shown: panel area 1 on the strip, every other one waiting its turn.
    ASSERT_NE(framework->previewManager, nullptr);
    EXPECT_EQ(framework->previewManager->scenePreviewAreaIndex, std::vector<int32_t>{1});
    EXPECT_EQ(framework->previewManager->randomList.size(),
              framework->previewManager->previewSO->homeScenePanelAreas.size() - 1);
    // The scene-set references point into the scene, not at the scene file's templates.
    ASSERT_TRUE(framework->vc_move);
    EXPECT_EQ(framework->vc_move->gameObject()->scene(), &app->scene());
    EXPECT_EQ(framework->vc_move->gameObject()->name(), "vc_move");
    EXPECT_TRUE(framework->followFraming);
    EXPECT_TRUE(framework->mainCamera);
    EXPECT_EQ(flow->playerPlayedAreas,
              std::vector<bool>(flow->sceneDataSO->sceneData.areasData.size(), false));
    // The start state is entered once: the file was written, nothing else has happened.
    EXPECT_EQ(framework->archiveManager->archiveData.playCount, 0);
}

TEST_F(FrameworkTest, DebugLogIsSilentFromStartUpOn) {
    EXPECT_FALSE(engine::Debug::Enabled());
    test::LogCapture log;
    ConfigDataManager::Temp("1001", 0);  // writes "id:1001" to the log
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(framework->debugUI->gameObject()->activeSelf());
}

TEST_F(FrameworkTest, TargetFrameRateIsSetBeforeTheFirstFrame) {
    engine::Application::SetTargetFrameRate(-1);
    app->Step();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 240);
}

TEST_F(FrameworkTest, FixedStepsReachTheFlow) {
    int steps = 0;
    flow->FixedUpdateAction.Add([&] { ++steps; });
    StepFrames(61);  // just over one second: fifty fixed steps of 0.02 s
    EXPECT_EQ(steps, 50);
}

TEST_F(FrameworkTest, DestroyingTheFrameworkClearsTheInstance) {
    engine::Destroy(framework->gameObject());
    app->Step();
    EXPECT_EQ(GameFrameWork::instance, nullptr);
}

}  // namespace
}  // namespace game
