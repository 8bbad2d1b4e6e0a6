#include "game/Scripts/Feel/PauseManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioModule.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/UI/GameUI.h"
#include "game/Scripts/UI/PauseUI.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"

namespace game {
namespace {

engine::InputEvent App(engine::AppEvent e) {
    engine::InputEvent in{engine::InputEvent::Type::App};
    in.appEvent = e;
    return in;
}

engine::InputEvent Key(engine::InputEvent::Type type) {
    return {type, 0, {}, engine::Key::Escape};
}

class PauseTest : public test::ScreenFixture {
protected:
    // A turn running: the hole placed, the HUD up and the timer counting.
    void StartTurn() {
        PlaceHole(120);
        flow->ChangeState(GameFlowStateEnum::GameState);
        StepFrames(3);
        ui()->gameUI = ui()->ShowUI("GameUI", CanvasEnum::canvasThree)->GetComponent<GameUI>();
        StepFrames(5);
        ASSERT_TRUE(flow->beginTime);
    }
    PauseManager& pauser() { return *framework->pauseManager; }
    engine::GameObject* PauseScreen() const { return ScreenOn(CanvasEnum::canvasFour, "PauseUI"); }
};

// How each way in pauses a running turn and each way out resumes it; while paused the
// timer stands still to the frame and the sound is stopped.
TEST_F(PauseTest, TheTurnStopsOnTheFrameOfTheEventAndGoesOnWhereItStopped) {
    enum class Out { Resume, Back };
    struct Row {
        const char* what;
        std::vector<engine::InputEvent> in;  // delivered in one frame
        engine::AppEvent returnEvent;        // comes later; the screen stays up
        Out out;
    };
    const Row rows[] = {
        {"focus lost",
         {App(engine::AppEvent::FocusLost)},
         engine::AppEvent::FocusGained,
         Out::Resume},
        {"background",
         {App(engine::AppEvent::WillEnterBackground)},
         engine::AppEvent::DidEnterForeground,
         Out::Back},
        {"back key",
         {Key(engine::InputEvent::Type::KeyDown)},
         engine::AppEvent::FocusGained,
         Out::Back},
    };
    StartTurn();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        app->Step();
        const float before = flow->gameTime;
        for (const auto& e : row.in) app->QueueInput(e);
        app->Step();
        EXPECT_EQ(flow->gameTime, before);  // not one fixed step in the frame of the event
        EXPECT_TRUE(pauser().paused());
        EXPECT_TRUE(engine::Application::Paused());
        EXPECT_TRUE(engine::AudioModule::Current()->paused());
        ASSERT_NE(PauseScreen(), nullptr);
        app->QueueInput(Key(engine::InputEvent::Type::KeyUp));
        StepFrames(60);
        app->QueueInput(App(row.returnEvent));
        StepFrames(60);
        EXPECT_EQ(flow->gameTime, before);
        EXPECT_TRUE(pauser().paused());  // back in the game, the player resumes on the screen
        if (row.out == Out::Resume) {
            Tap(PauseScreen()->GetComponent<PauseUI>()->resumeBtn->gameObject());
        } else {
            app->QueueInput(Key(engine::InputEvent::Type::KeyDown));
            app->Step();
            app->QueueInput(Key(engine::InputEvent::Type::KeyUp));
        }
        EXPECT_FALSE(pauser().paused());
        EXPECT_FALSE(engine::AudioModule::Current()->paused());
        app->Step();
        EXPECT_EQ(PauseScreen(), nullptr);
        StepFrames(6);
        EXPECT_NEAR(flow->gameTime, before - 7.0f / 60.0f, 0.021f);  // seven frames of game time
    }
}

TEST_F(PauseTest, TheHudButtonOpensTheScreenAndThePauseSavesWhatChanged) {
    StartTurn();
    const std::string file = framework->archiveManager->path;
    const std::string before = test::ReadAll(file);
    framework->archiveManager->AddSwallowVehicleCount();  // a swallow of this turn
    engine::GameObject* button =
        test::FindIn<engine::Button>(ui()->gameUI->gameObject(), "PauseBtn")->gameObject();
    Tap(button);
    ASSERT_TRUE(pauser().paused());
    ASSERT_NE(PauseScreen(), nullptr);
    EXPECT_NE(test::ReadAll(file), before);
    EXPECT_EQ(ArchiveManager().archiveData.swallowVehicleCount, 1);
    // Nothing changed since: pausing again writes nothing.
    pauser().Resume();
    app->Step();
    std::filesystem::remove(file);
    pauser().Pause(false);
    EXPECT_FALSE(std::filesystem::exists(file));
    pauser().Resume();
}

TEST_F(PauseTest, OutsideATurnFocusPausesWithoutAScreenAndTheBackKeyDoesNothing) {
    // The home screen.
    app->QueueInput(Key(engine::InputEvent::Type::KeyDown));
    app->Step();
    app->QueueInput(Key(engine::InputEvent::Type::KeyUp));
    EXPECT_FALSE(pauser().paused());
    app->QueueInput(App(engine::AppEvent::FocusLost));
    app->Step();
    EXPECT_TRUE(pauser().paused());
    EXPECT_EQ(PauseScreen(), nullptr);
    const double clock = engine::Time::TimeSinceStartPrecise();
    StepFrames(30);
    EXPECT_EQ(engine::Time::TimeSinceStartPrecise(), clock);
    app->QueueInput(App(engine::AppEvent::FocusGained));
    app->Step();
    EXPECT_FALSE(pauser().paused());
    app->Step();
    EXPECT_GT(engine::Time::TimeSinceStartPrecise(), clock);
}

}  // namespace
}  // namespace game
