#include "game/Scripts/UI/GameUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/UI/GameEndUI.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"

namespace game {
namespace {

class GameUITest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        hole = PlaceHole(0);
    }
    // As entering an area does it: the HUD shown on canvasThree and kept by the manager.
    GameUI* ShowHud() {
        engine::GameObject* go = ui()->ShowUI("GameUI", CanvasEnum::canvasThree);
        ui()->gameUI = go->GetComponent<GameUI>();
        return ui()->gameUI.Get();
    }
    float Width(GameUI* hud) const { return hud->imageMaterial->GetFloat("_Width", -1); }

    PlayerController* hole = nullptr;
};

TEST_F(GameUITest, TimeTextShowsWholeSecondsMinutesFromSixtyOn) {
    GameUI* hud = ShowHud();
    app->Step();              // Start: subscribed, timer started
    flow->beginTime = false;  // hold the time where each row puts it
    const std::pair<float, const char*> rows[] = {
        {125.7f, "2:05"}, {60.0f, "1:00"}, {59.9f, "59"},     {5.5f, "05"},      {0.0f, "00"},
        {0.99f, "00"},    {61.0f, "1:01"}, {239.98f, "3:59"}, {600.0f, "10:00"}, {10.0f, "10"},
    };
    for (auto [seconds, text] : rows) {
        flow->gameTime = seconds;
        flow->FixedStep();
        EXPECT_EQ(hud->timeTxt->text(), text) << seconds << " s";
    }
}

TEST_F(GameUITest, StartBeginsTheTurnAndTheFirstStepShowsTheTimeAlreadyLowered) {
    framework->archiveManager->archiveData.playCount = 5;  // a 240-second turn
    GameUI* hud = ShowHud();
    const std::string templateTime = hud->timeTxt->text();
    EXPECT_FALSE(flow->beginTime);  // the clock waits for the HUD's first frame
    EXPECT_EQ(hole->ScoreChangeAction.Count(), 0u);
    app->Step();
    EXPECT_TRUE(flow->beginTime);
    EXPECT_EQ(flow->gameTime, 240.0f);
    EXPECT_EQ(hole->ScoreChangeAction.Count(), 1u);
    EXPECT_EQ(hud->timeTxt->text(), templateTime);  // no fixed step has reached it yet
    int frames = 0;
    while (hud->timeTxt->text() == templateTime && frames++ < 10) app->Step();
    EXPECT_EQ(hud->timeTxt->text(), "3:59");
}

TEST_F(GameUITest, ScoreLabelKeepsItsTemplateTextUntilTheHoleScores) {
    GameUI* hud = ShowHud();
    app->Step();
    const std::string before = hud->scoreTxt->text();
    StepFrames(30);
    EXPECT_EQ(hud->scoreTxt->text(), before);
    // The hole announces its new total after every scored object, also when it adds 0.
    for (int32_t total : {35, 35, 1250, 123456}) {
        hole->score = total;
        hole->ScoreChangeAction.Invoke(total);
        EXPECT_EQ(hud->scoreTxt->text(), std::to_string(total));
    }
}

TEST_F(GameUITest, EndOfTimeEffectWidensWithTheEndRoutineToFour) {
    GameUI* hud = ShowHud();
    app->Step();
    EXPECT_EQ(Width(hud), 0.0f);
    std::vector<float> elapsed, widths;
    flow->GameTimeEnd_ThreeSecondAction.Add([&](float seconds) { elapsed.push_back(seconds); });
    flow->gameTime = 0.05f;
    int frames = 0;
    while (flow->currState->state != GameFlowStateEnum::EndState && frames++ < 600) {
        app->Step();
        widths.push_back(Width(hud));
    }
    ASSERT_EQ(flow->currState->state, GameFlowStateEnum::EndState);
    ASSERT_GE(elapsed.size(), 100u);
    // Set on every step of the routine, after the HUD's own handler: one value per step.
    EXPECT_FLOAT_EQ(Width(hud), 4.0f / 3.0f * elapsed.back());
    EXPECT_GE(Width(hud), hud->maxWidth);
    EXPECT_LT(4.0f / 3.0f * elapsed[elapsed.size() - 2], hud->maxWidth);
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
    EXPECT_EQ(hud->timeTxt->text(), "00");
    // The end screen comes above the HUD, which stays (and stays subscribed).
    EXPECT_TRUE(ui()->gameUI);
    EXPECT_EQ(hole->ScoreChangeAction.Count(), 1u);
}

TEST_F(GameUITest, DestroyedHudHearsNothingMore) {
    const size_t fixedBefore = flow->FixedUpdateAction.Count();
    const size_t endBefore = flow->GameTimeEnd_ThreeSecondAction.Count();
    ShowHud();
    app->Step();
    EXPECT_EQ(flow->FixedUpdateAction.Count(), fixedBefore + 1);
    EXPECT_EQ(flow->GameTimeEnd_ThreeSecondAction.Count(), endBefore + 1);

    ui()->GameEnd();
    EXPECT_TRUE(ui()->gameUI);  // destruction takes effect at the end of the frame
    app->Step();
    EXPECT_FALSE(ui()->gameUI);
    EXPECT_EQ(flow->FixedUpdateAction.Count(), fixedBefore);
    EXPECT_EQ(flow->GameTimeEnd_ThreeSecondAction.Count(), endBefore);
    EXPECT_EQ(hole->ScoreChangeAction.Count(), 0u);
    // What would have reached it now reaches nothing (a stale handler would touch freed
    // labels here).
    flow->FixedStep();
    hole->ScoreChangeAction.Invoke(10);
    flow->GameTimeEnd_ThreeSecondAction.Invoke(1.0f);
    ui()->GameEnd();  // nothing left to destroy

    // The next HUD starts without the effect and with a running clock again.
    GameUI* next = ShowHud();
    EXPECT_EQ(Width(next), 0.0f);
}

}  // namespace
}  // namespace game
