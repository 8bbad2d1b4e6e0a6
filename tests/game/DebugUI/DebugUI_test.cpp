// The debug overlay: switched off by default, and with the overlay set up (sinkhole --debug)
// its buttons through real taps, its lines with their reuse and cap, and the frame counter.
#include "game/DebugUI/DebugUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/ObjectPool.h"
#include "tests/GlDriverLeaks.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"
#include "tests/game/WindowedApp.h"

namespace game {
namespace {

using DebugUIOffTest = test::GameFixture;

TEST_F(DebugUIOffTest, TheGameSwitchesTheOverlayOff) {
    DebugUI* overlay = framework->debugUI;
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_FALSE(overlay->isInit);
    overlay->SendDebugInfo("x");
    EXPECT_TRUE(overlay->textItemsQueue_Used.empty());
    EXPECT_EQ(overlay->contentGO->transform()->childCount(), 0u);
}

// The test routine writes "asd" before its first frame: seen only with the log forced on,
// since start-up switches the log off.
TEST(AsyncTestRoutine, WritesAsdBeforeItsFirstFrame) {
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced);
        test::TempDir dataDir;
        test::LogCapture log;
        engine::AppConfig config;
        config.dataDir = dataDir.path().string();
        config.log = forced;
        auto app = std::make_unique<engine::App>(config);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "asd"), 0);
        app->Step();
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "asd"), forced ? 1 : 0);
        app.reset();
        engine::Debug::SetForced(false);
        engine::Debug::SetEnabled(true);
    }
}

class DebugUITest : public test::ScreenFixture {
protected:
    void SetUp() override {
        GameFrameWork::debugOverlayOnStart = true;
        ScreenFixture::SetUp();
        GameFrameWork::debugOverlayOnStart = false;
        overlay = framework->debugUI;
        ASSERT_TRUE(overlay->isInit);
        app->Step();
    }
    void TearDown() override {
        engine::Application::ResetQuit();
        ScreenFixture::TearDown();
    }
    // Texts of the content's children, in child order; hidden ones as "-".
    std::vector<std::string> Children() const {
        std::vector<std::string> out;
        for (engine::Transform* t : overlay->contentGO->transform()->children()) {
            engine::GameObject* go = t->gameObject();
            out.push_back(go->activeSelf() ? go->GetComponent<engine::Text>()->text() : "-");
        }
        return out;
    }
    DebugUI* overlay = nullptr;
};

TEST_F(DebugUITest, HideTogglesThePanelAndItsLabel) {
    EXPECT_TRUE(overlay->gameObject()->activeInHierarchy());
    EXPECT_EQ(DebugUI::debugUIInstance, overlay);
    ASSERT_NE(overlay->hideBtnText, nullptr);
    EXPECT_TRUE(overlay->BG->activeSelf());
    Tap(overlay->hideBtn->gameObject());
    EXPECT_FALSE(overlay->BG->activeSelf());
    EXPECT_EQ(overlay->hideBtnText->text(), "显示");
    Tap(overlay->hideBtn->gameObject());
    EXPECT_TRUE(overlay->BG->activeSelf());
    EXPECT_EQ(overlay->hideBtnText->text(), "隐藏");
}

TEST_F(DebugUITest, ClearHidesLinesAndTheOldestHiddenComesBackFirst) {
    overlay->SendDebugInfo("a");
    overlay->SendDebugInfo("b");
    EXPECT_EQ(Children(), (std::vector<std::string>{"DenbgInfo：a", "DenbgInfo：b"}));
    Tap(overlay->clearBtn->gameObject());
    EXPECT_EQ(Children(), (std::vector<std::string>{"-", "-"}));
    EXPECT_TRUE(overlay->textItemsQueue_Used.empty());
    EXPECT_EQ(overlay->textItemsQueue_Idle.size(), 2u);
    overlay->SendDebugInfo("c");
    EXPECT_EQ(Children(), (std::vector<std::string>{"DenbgInfo：c", "-"}));
    overlay->SendDebugInfo("d");
    overlay->SendDebugInfo("e");  // no hidden line left: a new one
    EXPECT_EQ(Children(),
              (std::vector<std::string>{"DenbgInfo：c", "DenbgInfo：d", "DenbgInfo：e"}));
    // A second set-up changes nothing: the handlers are bound once.
    overlay->Init(true);
    Tap(overlay->hideBtn->gameObject());
    EXPECT_FALSE(overlay->BG->activeSelf());
}

TEST_F(DebugUITest, KeepsTheLastTwoHundredLines) {
    for (int i = 0; i < 450; ++i) overlay->SendDebugInfo(std::to_string(i));
    ASSERT_EQ(overlay->textItemsQueue_Used.size(), DebugUI::kMaxLines);
    ASSERT_EQ(overlay->contentGO->transform()->childCount(), DebugUI::kMaxLines);
    const std::vector<std::string> lines = Children();
    for (size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], "DenbgInfo：" + std::to_string(250 + i)) << "child " << i;
    EXPECT_EQ(overlay->textItemsQueue_Used.front().text->text(), "DenbgInfo：250");
    // The newest stands at the bottom of the content, and what does not fit is collapsed.
    auto* newest = overlay->contentGO->transform()->GetChild(DebugUI::kMaxLines - 1);
    EXPECT_EQ(newest->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.y, 0);
    EXPECT_EQ(newest->localScale().x, 1);
    EXPECT_EQ(overlay->contentGO->transform()->GetChild(0)->localScale().x, 0);
}

TEST_F(DebugUITest, ASecondOverlayIsDestroyedAndSetsNothingUp) {
    engine::GameObject* copy = engine::Instantiate(engine::PrefabLoader::Load("UI/DebugUI"));
    auto* second = copy->GetComponent<DebugUI>();
    second->Init(true);
    EXPECT_TRUE(copy->IsDestroying());
    EXPECT_EQ(second->hideBtnText, nullptr);
    EXPECT_EQ(second->hideBtn->onClick.Count(), 0u);
    EXPECT_EQ(DebugUI::debugUIInstance, overlay);
    app->Step();
    EXPECT_EQ(DebugUI::debugUIInstance, overlay);
}

TEST_F(DebugUITest, QuitAsksTheAppToStop) {
    EXPECT_FALSE(engine::Application::QuitRequested());
    Tap(overlay->exitBtn->gameObject());
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(DebugUITest, StageTwoOnlyWhileATurnIsPlayed) {
    // Home screen, then the map of the game state: no turn, nothing happens.
    Tap(overlay->toTwoStateBtn->gameObject());
    EXPECT_EQ(State(), GameFlowStateEnum::StartState);
    PlaceHole(0);
    flow->ChangeState(GameFlowStateEnum::GameState);
    StepFrames(3);
    Tap(overlay->toTwoStateBtn->gameObject());
    EXPECT_EQ(State(), GameFlowStateEnum::GameState);
    // A turn on area 0 with its objects loaded and the clock running.
    flow->SetCurrAreaIndex(0);
    flow->LoadCurrAreaGOs();
    StepFrames(static_cast<int>(flow->CurrAreaData().miniAreaDatas.size()) + 1);
    flow->StartGameTimer();
    Tap(overlay->toTwoStateBtn->gameObject());
    EXPECT_EQ(State(), GameFlowStateEnum::GameStateStageTwo);
    EXPECT_EQ(MarchingCube::Instance->playerController->bound,
              flow->CurrAreaData().miniAreaDatas[1].playerActivityBound);
    // The end screen: the clock has stopped.
    flow->ChangeState(GameFlowStateEnum::EndState);
    flow->beginTime = false;
    Tap(overlay->toTwoStateBtn->gameObject());
    EXPECT_EQ(State(), GameFlowStateEnum::EndState);
}

TEST_F(DebugUITest, CounterShowsTheFramesOfEachSecond) {
    overlay->time = 0;
    overlay->frameCount = 0;
    const std::string before = overlay->frame->text();
    int frames = 0;
    float counted = 0;
    while (overlay->frame->text() == before && frames < 200) {
        app->Step();
        ++frames;
        counted += engine::Time::DeltaTime();
    }
    // The period ends on the first frame past one second; the excess is dropped.
    EXPECT_GT(counted, 1.0f);
    EXPECT_LE(counted - engine::Time::DeltaTime(), 1.0f);
    EXPECT_EQ(overlay->frame->text(), std::to_string(frames));
    EXPECT_EQ(overlay->time, 0);
    EXPECT_EQ(overlay->frameCount, 0);
}

// Drawn for real over the home screen (offscreen GLES): a screenshot to look at, and the
// newest line on screen inside the panel.
TEST(DebugUIRender, OverlayOverTheHomeScreen) {
    test::TempDir dataDir;
    auto app = test::WindowedApp(720, 1280, dataDir);
    GameFrameWork::debugOverlayOnStart = true;
    engine::PrefabLoader::LoadScene("Scenes/Main");
    GameFrameWork::debugOverlayOnStart = false;
    DebugUI* overlay = GameFrameWork::instance->debugUI;
    for (int i = 0; i < 40; ++i) overlay->SendDebugInfo("line " + std::to_string(i));
    for (int i = 0; i < 70; ++i) app->Step(1.0 / 60.0);
    auto* render = app->GetModule<engine::RenderModule>();
    render->CaptureNextFrame();
    app->Step(1.0 / 60.0);
    const engine::Bitmap& frame = render->capturedFrame();
    const std::string path =
        (std::filesystem::temp_directory_path() / "sinkhole_debug_overlay.png").string();
    ASSERT_TRUE(frame.WritePng(path));
    std::printf("screenshot: %s\n", path.c_str());
    EXPECT_EQ(overlay->frame->text().empty(), false);
    engine::Vector2 corners[4];
    auto* newest = overlay->textItemsQueue_Used.back().go->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(newest->GetScreenCorners(corners));
    auto* bg = overlay->BG->GetComponent<engine::RectTransform>();
    engine::Vector2 panel[4];
    ASSERT_TRUE(bg->GetScreenCorners(panel));
    EXPECT_GT(corners[0].y, panel[0].y);
    EXPECT_LT(corners[1].y, panel[1].y);
    app.reset();
    engine::Debug::SetEnabled(true);
}

}  // namespace
}  // namespace game
