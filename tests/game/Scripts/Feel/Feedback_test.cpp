// What a scored object, a button and the end of a turn give the player besides the figures:
// sounds by size, vibration pulses, the best score on the end screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/Archive/SettingsManager.h"
#include "game/Scripts/Feel/SoundManager.h"
#include "game/Scripts/Feel/VibrationManager.h"
#include "game/Scripts/UI/GameEndUI.h"
#include "game/Scripts/UI/GameUI.h"
#include "game/Scripts/UI/ScorePopup.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"

namespace game {
namespace {

struct Pulse {
    float strength;
    uint32_t ms;
};

// Takes the place of the vibration motor and appends each requested pulse to a vector that belongs
// to the test. It holds a bare pointer, so the vector has to outlive the device.
class RecordingDevice final : public engine::HapticsDevice {
public:
    explicit RecordingDevice(std::vector<Pulse>* out) : out_(out) {}
    void Rumble(float strength, uint32_t ms) override { out_->push_back({strength, ms}); }

private:
    std::vector<Pulse>* out_;
};

using FeedbackTest = test::ScreenFixture;

TEST_F(FeedbackTest, SizeClassesGrowWithTheScore) {
    // The rows stand on both sides of each boundary: 4 is still class 0 and 5 is class 1, and
    // likewise 14 and 15, 39 and 40, 99 and 100. 260 shows that the top class goes on well past
    // its start.
    const std::pair<int32_t, int> rows[] = {{0, 0},  {4, 0},  {5, 1},  {14, 1},  {15, 2},
                                            {39, 2}, {40, 3}, {99, 3}, {100, 4}, {260, 4}};
    for (auto [score, size] : rows) EXPECT_EQ(SoundManager::SizeClass(score), size) << score;
    // The last score of each class against the first of the next, so vibration has to grow at the
    // same boundaries as the sound.
    for (int32_t s : {4, 14, 39, 99}) {
        EXPECT_LT(VibrationManager::Strength(s), VibrationManager::Strength(s + 1));
        EXPECT_LT(VibrationManager::Milliseconds(s), VibrationManager::Milliseconds(s + 1));
    }
}

TEST_F(FeedbackTest, EachSwallowSoundsAndPulsesUnlessSwitchedOff) {
    std::vector<Pulse> pulses;
    engine::Haptics::SetDevice(std::make_unique<RecordingDevice>(&pulses));
    engine::AudioModule& audio = *engine::AudioModule::Current();
    SettingsManager& settings = *framework->settingsManager;
    engine::GameObject* ball = engine::GameObject::Create("1001");
    engine::GameObject* house = engine::GameObject::Create("2001");

    // A running total that may already be above zero when the test begins, hence the comparison
    // with a starting value.
    const int64_t before = audio.stats().effectsRequested;
    flow->SwallowAction.Invoke(ball, 3);
    flow->SwallowAction.Invoke(house, 120);
    EXPECT_EQ(audio.stats().effectsRequested, before + 2);
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_LT(pulses[0].strength, pulses[1].strength);  // a house shakes more than a ball
    // 120 is past 100 and so in the top size class, where the strength is exactly 1.
    EXPECT_EQ(pulses[1].strength, 1.0f);

    settings.SetVibration(false);
    settings.SetSound(false);
    flow->SwallowAction.Invoke(house, 120);
    // Still the two pulses from before: the swallow with vibration off added none. Sound is judged
    // by the module's muted flag instead.
    EXPECT_EQ(pulses.size(), 2u);
    EXPECT_TRUE(audio.muted());
    settings.SetSound(true);
    EXPECT_FALSE(audio.muted());
    // The recorder points into the local vector, so it is taken out while that vector still
    // exists.
    engine::Haptics::SetDevice(nullptr);
}

TEST_F(FeedbackTest, ButtonsTapAndMusicFollowsTheStateAndItsSwitch) {
    engine::AudioModule& audio = *engine::AudioModule::Current();
    const engine::SoundId home = audio.stats().music;
    EXPECT_NE(home, -1) << "the start state plays the home music";
    const int64_t before = audio.stats().effectsRequested;
    // A bare button with no listener added by the test: the tap sound is not something a screen
    // has to wire up.
    auto* button = engine::GameObject::Create("b")->AddComponent<engine::Button>();
    button->Click();
    EXPECT_EQ(audio.stats().effectsRequested, before + 1);

    flow->ChangeState(GameFlowStateEnum::GameState);
    const engine::SoundId play = audio.stats().music;
    EXPECT_NE(play, home);
    framework->settingsManager->SetMusic(false);
    EXPECT_EQ(audio.stats().music, -1);
    framework->settingsManager->SetMusic(true);
    // Switching music back on picks the track of the current state, not the home track that played
    // first.
    EXPECT_EQ(audio.stats().music, play);
}

TEST_F(FeedbackTest, LakePouringLoopsWhileALakeDrainsAndStopsAfterIt) {
    SoundManager& sound = *framework->soundManager;
    engine::AudioModule& audio = *engine::AudioModule::Current();
    for (int i = 0; i < 30; ++i) {
        // Called afresh before every step, thirty times in all, yet one loop runs: a repeated call
        // keeps the sound going and does not start another. Nothing stops it explicitly later; it
        // ends because the calls cease.
        sound.LakePouring();  // a lake's contact step
        app->Step();
    }
    EXPECT_TRUE(sound.pouring());
    EXPECT_EQ(audio.stats().loopsRunning, 1);
    StepFrames(12);  // 0.2 s without a drain
    EXPECT_FALSE(sound.pouring());
    EXPECT_EQ(audio.stats().loopsRunning, 0);
}

// The end screen's best score over three turns scoring 300, 200 and 500: the record, the
// badge when beaten, and the record saved with the turn.
TEST_F(FeedbackTest, BestScoreAcrossThreeTurns) {
    struct Turn {
        int32_t score;
        const char* bestText;
        bool badge;
        int32_t maxScore;
    };
    // The rows depend on their order, as the archive is not reset between them: 200 is held
    // against the 300 of the first row and leaves it standing, then 500 beats it.
    const Turn turns[] = {{300, "最高分 300", true, 300},
                          {200, "最高分 300", false, 300},
                          {500, "最高分 500", true, 500}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.score);
        // The hole must carry its score before the end state is entered, since the result is
        // worked out on entry.
        PlaceHole(turn.score);
        flow->ChangeState(GameFlowStateEnum::EndState);
        engine::GameObject* go = ScreenOn(CanvasEnum::canvasThree, "GameEndUI");
        ASSERT_NE(go, nullptr);
        auto* screen = go->GetComponent<GameEndUI>();
        ASSERT_NE(screen->best, nullptr);
        EXPECT_EQ(screen->best->text(), turn.bestText);
        EXPECT_EQ(screen->newRecord->activeSelf(), turn.badge);
        EXPECT_EQ(framework->archiveManager->archiveData.maxScore, turn.maxScore);
        EXPECT_EQ(ArchiveManager().archiveData.maxScore, turn.maxScore);  // in the save file
        // The old screen has to be gone before the next turn, or ScreenOn could find it again with
        // the previous texts.
        engine::Destroy(go);
        app->Step();
    }
}

TEST_F(FeedbackTest, AScoredObjectRisesAsAPopupAndTheScorePulses) {
    PlayerController* hole = PlaceHole(0);
    ui()->gameUI = ui()->ShowUI("GameUI", CanvasEnum::canvasThree)->GetComponent<GameUI>();
    app->Step();
    GameUI* hud = ui()->gameUI.Get();
    // Both halves of a swallow are played by hand, the action and then AddRadius with the same 14
    // points; together they must raise one popup, not two.
    flow->SwallowAction.Invoke(engine::GameObject::Create("1001"), 14);
    hole->AddRadius(14);
    std::vector<ScorePopup*> popups = hud->gameObject()->GetComponentsInChildren<ScorePopup>();
    ASSERT_EQ(popups.size(), 1u);
    ScorePopup* popup = popups[0];
    EXPECT_EQ(popup->gameObject()->GetComponentInChildren<engine::Text>()->text(), "+14");
    auto* rect = popup->gameObject()->GetComponent<engine::RectTransform>();
    const float startY = rect->anchoredPosition.y;
    // Eight frames are about 0.13 s, early enough to catch the score still enlarged while the
    // popup has already climbed more than 30 units.
    StepFrames(8);
    EXPECT_GT(hud->scorePulse->localScale().x, 1.05f);  // mid-pulse
    EXPECT_GT(rect->anchoredPosition.y, startY + 30);
    StepFrames(60);  // past its lifetime and the pulse
    EXPECT_TRUE(hud->gameObject()->GetComponentsInChildren<ScorePopup>().empty());
    EXPECT_EQ(hud->scorePulse->localScale().x, 1.0f);
}

TEST_F(FeedbackTest, APopupOfAHoleAtTheScreensEdgeStaysWholeOnTheScreen) {
    PlayerController* hole = PlaceHole(0);
    ui()->gameUI = ui()->ShowUI("GameUI", CanvasEnum::canvasThree)->GetComponent<GameUI>();
    app->Step();
    GameUI* hud = ui()->gameUI.Get();
    const engine::UiRect area = hud->gameObject()->GetComponent<engine::RectTransform>()->rect();
    // Two places far outside the view, one to the left and one to the right and up, so the popup
    // is pushed back from opposite sides.
    for (const engine::Vector3& at :
         {engine::Vector3(-5000, 0, 0), engine::Vector3(5000, 0, 5000)}) {
        hole->transform()->SetPosition(at);
        flow->SwallowAction.Invoke(engine::GameObject::Create("1001"), 3);
        // No frame passes between the two swallows, so the first popup may still be there; the
        // last one in the list is the one just added.
        auto* popup = hud->gameObject()->GetComponentsInChildren<ScorePopup>().back();
        auto* rect = popup->gameObject()->GetComponent<engine::RectTransform>();
        const engine::Vector2 p = rect->anchoredPosition, half = rect->sizeDelta * 0.5f;
        EXPECT_GE(p.x - half.x, area.min.x - 0.01f);
        EXPECT_LE(p.x + half.x, area.max().x + 0.01f);
        EXPECT_GE(p.y - half.y, area.min.y - 0.01f);
        // The popup climbs by rise after it appears, so the top edge needs that much room above
        // the starting position as well. The 0.01 absorbs rounding.
        EXPECT_LE(p.y + half.y + popup->rise, area.max().y + 0.01f);
    }
}

}  // namespace
}  // namespace game
