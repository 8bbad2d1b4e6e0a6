#include "game/Scripts/UI/GameEndUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/UI/GameUI.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"

namespace game {
namespace {

using GameEndUITest = test::ScreenFixture;

// The end state shows the screen; the labels are then followed frame by frame.
TEST_F(GameEndUITest, CountDownTurnsTheScoreIntoCoins) {
    struct Row {
        int32_t score;
        int32_t coins;  // what the coin label ends at (0: it keeps its template text)
    };
    // 1000: the step that empties the score also reaches the tenth hundred; it adds one coin.
    const Row rows[] = {{0, 0}, {99, 1}, {250, 3}, {1000, 10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.score);
        PlaceHole(row.score);
        flow->ChangeState(GameFlowStateEnum::EndState);
        engine::GameObject* go = ScreenOn(CanvasEnum::canvasThree, "GameEndUI");
        ASSERT_NE(go, nullptr);
        auto* screen = go->GetComponent<GameEndUI>();
        const std::string coinTemplate = screen->Coin->text();
        EXPECT_EQ(screen->S->text(), std::to_string(row.score));
        EXPECT_EQ(screen->speed, row.score * 0.25f);

        std::vector<std::string> coinTexts;  // each change of the coin label
        double firstDrop = -1, zeroAt = -1;
        double t = 0;
        for (int frame = 0; frame < 600; ++frame) {
            app->Step();
            t += 1.0 / 60.0;
            if (firstDrop < 0 && screen->S->text() != std::to_string(row.score)) firstDrop = t;
            if (zeroAt < 0 && screen->score == 0) zeroAt = t;
            if (screen->Coin->text() != (coinTexts.empty() ? coinTemplate : coinTexts.back()))
                coinTexts.push_back(screen->Coin->text());
        }
        EXPECT_EQ(screen->S->text(), "0");
        EXPECT_EQ(screen->gainCoin, row.coins);
        if (row.score == 0) {
            EXPECT_TRUE(coinTexts.empty());
            EXPECT_EQ(screen->Coin->text(), coinTemplate);
        } else {
            // The pause, then about fadeTime seconds at any score.
            EXPECT_GE(firstDrop, 1.0);
            EXPECT_LT(firstDrop, 1.1);
            EXPECT_NEAR(zeroAt, 1.0 + screen->fadeTime, 0.05);
            std::vector<std::string> expected;
            for (int c = 1; c <= row.coins; ++c) expected.push_back(std::to_string(c));
            EXPECT_EQ(coinTexts, expected);  // one coin at a time
        }
        engine::Destroy(go);
        app->Step();
    }
}

class ContinueTest : public test::ScreenFixture {
protected:
    // A turn that has just ended: town loaded, HUD up, end screen shown.
    void EndATurn(int32_t score) {
        hole = PlaceHole(score);
        flow->ChangeState(GameFlowStateEnum::GameState);
        StepFrames(3);
        ui()->gameUI = ui()->ShowUI("GameUI", CanvasEnum::canvasThree)->GetComponent<GameUI>();
        app->Step();
        gameEntries = EntriesOf(GameFlowStateEnum::GameState);
        flow->ChangeState(GameFlowStateEnum::EndState);
        endScreen = ScreenOn(CanvasEnum::canvasThree, "GameEndUI");
        ASSERT_NE(endScreen.Get(), nullptr);
        button = test::FindIn<engine::Button>(endScreen.Get(), "Panel/ContinueBtn");
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button, endScreen->GetComponent<GameEndUI>()->btn_continue);
    }
    PlayerController* hole = nullptr;
    int* gameEntries = nullptr;
    engine::Ref<engine::GameObject> endScreen;
    engine::Button* button = nullptr;
};

TEST_F(ContinueTest, ContinueClosesTheMaskThenEndsTheTurn) {
    EndATurn(420);
    const std::string saved = test::ReadAll(dataDir.File("MyArchive.txt"));
    Tap(button->gameObject());
    // Closing: nothing is torn down behind the mask yet.
    EXPECT_GT(MaskRadius(), 0.0f);
    EXPECT_EQ(State(), GameFlowStateEnum::EndState);
    int frames = 0;
    while (State() == GameFlowStateEnum::EndState && frames++ < 120) {
        app->Step();
        if (State() == GameFlowStateEnum::EndState) {
            EXPECT_TRUE(endScreen);
            EXPECT_TRUE(ui()->gameUI);
        }
    }
    // About half a second, with no text on the mask.
    EXPECT_GE(frames, 28);
    EXPECT_LE(frames, 32);
    EXPECT_EQ(State(), GameFlowStateEnum::GameState);
    EXPECT_EQ(*gameEntries, 1);
    EXPECT_EQ(MaskRadius(), 1.0f);
    EXPECT_EQ(mask()->loadingShowText->text(), "");
    EXPECT_EQ(hole->score, 0);  // GameFrameWork::GameEnd ended the hole's turn
    app->Step();
    EXPECT_FALSE(endScreen);
    EXPECT_FALSE(ui()->gameUI);
    // The save file was written by the end state, not again here.
    EXPECT_EQ(test::ReadAll(dataDir.File("MyArchive.txt")), saved);
}

TEST_F(ContinueTest, TapsAfterTheFirstDoNotEndTheTurnAgain) {
    EndATurn(100);
    Tap(button->gameObject());
    Tap(button->gameObject());
    StepFrames(10);
    Tap(button->gameObject());
    StepFrames(60);
    EXPECT_EQ(State(), GameFlowStateEnum::GameState);
    EXPECT_EQ(*gameEntries, 1);
    // The next turn's town is still out: a second GameEnd would have put it back.
    for (engine::GameObject* go : flow->buildings) EXPECT_TRUE(go->activeSelf()) << go->name();
}

TEST_F(ContinueTest, GameStateOpensTheMaskOnceTheTownIsLoaded) {
    EndATurn(0);
    MarchingCube::Instance->blockNodePoolIsCreated = true;
    Tap(button->gameObject());
    while (State() == GameFlowStateEnum::EndState) app->Step();
    // The last turn's objects go back and the town is placed a share per frame behind the
    // closed mask; the frame after the last share the mask opens, over about a second.
    const size_t props = flow->sceneDataSO->sceneData.propsData.size();
    int frames = 0;
    for (; frames < 300 && flow->props.size() < props; ++frames) {
        EXPECT_EQ(MaskRadius(), 1.0f);
        app->Step();
    }
    EXPECT_GT(frames, 2);
    EXPECT_EQ(MaskRadius(), 1.0f);
    app->Step();
    EXPECT_LT(MaskRadius(), 1.0f);
    StepFrames(60);
    EXPECT_EQ(MaskRadius(), -1.0f);
}

}  // namespace
}  // namespace game
