/*
 * Drives the main menu through real taps and frame steps, from the start state to the hand-over to
 * the game state. Each test begins with the menu up and a counter of game state entries at hand. A
 * tap on start closes the mask, fades its text in, and only then changes the state and destroys
 * the menu. The other tests cover repeated taps, the exit button and the press-to-begin screen
 * laid over the menu.
 */
#include "game/Scripts/UI/MainUI.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/CutsceneManager.h"
#include "game/Scripts/UI/PressForBeginGameUI.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"

namespace game {
namespace {

class MainUITest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        menu = ScreenOn(CanvasEnum::canvasTwo, "MainUI");
        // A fatal failure here makes gtest skip the test body, so no test uses a missing menu.
        ASSERT_TRUE(menu) << "the start state shows the main menu";
        gameEntries = EntriesOf(GameFlowStateEnum::GameState);
        app->Step();
    }
    engine::GameObject* StartButton() const {
        return menu->GetComponent<MainUI>()->startBtn->gameObject();
    }

    // A Ref turns false once its object is destroyed, which lets tests check that the menu is
    // gone.
    engine::Ref<engine::GameObject> menu;
    int* gameEntries = nullptr;
};

TEST_F(MainUITest, StartShowsTheTextOnTheClosedMaskThenEntersTheGameState) {
    Tap(StartButton());
    EXPECT_GT(MaskRadius(), 0.0f);  // closing
    bool textOnClosedMask = false;
    int frames = 0;
    // The entry check short-circuits, so frames equals the steps taken; if the state never
    // changes, the cap leaves it at 201 and the upper bound below fails.
    while (*gameEntries == 0 && frames++ < 200) {
        // Until the hand-over the menu stays, under the mask.
        EXPECT_EQ(State(), GameFlowStateEnum::StartState);
        EXPECT_TRUE(menu);
        if (MaskRadius() == 1.0f && mask()->loadingShowText->text() == "正在进入小镇...")
            textOnClosedMask = true;
        app->Step();
    }
    EXPECT_TRUE(textOnClosedMask);
    // Closing (0.5 s) and the text's fade-in (0.5 s), in whole frames.
    EXPECT_GE(frames, 58);
    EXPECT_LE(frames, 63);
    EXPECT_EQ(*gameEntries, 1);
    EXPECT_EQ(State(), GameFlowStateEnum::GameState);
    EXPECT_EQ(LabelAlpha(), 1.0f);
    app->Step();
    EXPECT_FALSE(menu);  // destroyed by the same completion action, gone at the frame's end
    // The mask stays closed until the game state opens it (the ground is not ready here).
    StepFrames(120);
    EXPECT_EQ(MaskRadius(), 1.0f);
    EXPECT_EQ(*gameEntries, 1);
}

TEST_F(MainUITest, RepeatedTapsOnStartEnterTheGameStateOnce) {
    Tap(StartButton());
    Tap(StartButton());
    // Twenty frames are a third of a second, so the third tap lands while the mask is still
    // closing.
    StepFrames(20);
    Tap(StartButton());
    StepFrames(120);
    EXPECT_EQ(*gameEntries, 1);
    EXPECT_EQ(flow->buildings.size(), flow->sceneDataSO->sceneData.buildingsData.size());
}

TEST_F(MainUITest, ExitQuitsAtOnce) {
    // The quit flag is static and outlives a test: it is cleared before the tap and again
    // afterwards.
    engine::Application::ResetQuit();
    Tap(menu->GetComponent<MainUI>()->exitBtn->gameObject());
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(MaskRadius(), -1.0f);
    EXPECT_EQ(*gameEntries, 0);
    engine::Application::ResetQuit();
}

TEST_F(MainUITest, PressForBeginAdvancesTheCutsceneAndClosesWithItsClip) {
    engine::GameObject* go = ui()->ShowUI("PressForBeginGameUI", CanvasEnum::canvasTwo);
    engine::Ref<engine::GameObject> screen = go;
    auto* press = go->GetComponent<PressForBeginGameUI>();
    ASSERT_NE(press->anim, nullptr);
    const engine::AnimationClip* out = press->anim->GetClip("Out");
    ASSERT_NE(out, nullptr);
    app->Step();
    const int vcBefore = framework->cutsceneManager->currVCIndex;

    // Anywhere on the screen: the background takes the tap.
    const engine::Vector2 corner{30, 30};
    app->QueueInput({engine::InputEvent::Type::PointerDown, 0, corner});
    app->Step();
    app->QueueInput({engine::InputEvent::Type::PointerUp, 0, corner});
    app->Step();
    EXPECT_EQ(framework->cutsceneManager->currVCIndex, vcBefore + 1);
    EXPECT_TRUE(press->anim->IsPlaying("Out"));
    // Timing starts after the release frame; the 5 s cap stops the loop if the screen never
    // closes.
    const float tapped = engine::Time::TimeSinceStart();
    while (screen && engine::Time::TimeSinceStart() - tapped < 5) app->Step();
    EXPECT_FALSE(screen);
    EXPECT_GE(engine::Time::TimeSinceStart() - tapped, out->length());
    // The 0.1 s margin is six frames at 60 per second.
    EXPECT_LT(engine::Time::TimeSinceStart() - tapped, out->length() + 0.1f);
    // The menu under it took no tap.
    EXPECT_EQ(*gameEntries, 0);
    EXPECT_EQ(MaskRadius(), -1.0f);
}

}  // namespace
}  // namespace game
