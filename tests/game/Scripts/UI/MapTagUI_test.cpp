// The map of the areas: which tags show (unlocked, offered by turns played and a ready
// video), their badges, entering an area with or without a video, and the closing.
#include "game/Scripts/UI/MapTagUI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ads/ADManager.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/CutsceneManager.h"
#include "game/Scripts/UI/GameUI.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"

namespace game {
namespace {

class MapTagUITest : public test::ScreenFixture {
protected:
    ArchiveData& record() { return framework->archiveManager->archiveData; }
    RewardAD& video() { return *framework->adManager->rewardAD; }
    MapTagUI* Map() const {
        engine::GameObject* go = ScreenOn(CanvasEnum::canvasTwo, "MapTagUI");
        return go ? go->GetComponent<MapTagUI>() : nullptr;
    }
    // The map as the game shows it: the game state entered, the town loaded, the mask open.
    MapTagUI* ReachMap() {
        flow->ChangeState(GameFlowStateEnum::GameState);
        for (int i = 0; i < 3000 && !Map(); ++i) app->Step();
        return Map();
    }
    // Per tag: visible, and badged.
    static std::vector<std::pair<bool, bool>> Shown(const MapTagUI& map) {
        std::vector<std::pair<bool, bool>> shown;
        for (const auto& item : map.mapTagUI_Items)
            shown.emplace_back(item->GO->activeSelf(), item->ADFrame->activeSelf());
        return shown;
    }
};

TEST_F(MapTagUITest, TagsAreNamedAfterTheAreasAndTheCoinsAreShown) {
    record().coins = 37;
    MapTagUI* map = ui()->ShowUI("MapTagUI", CanvasEnum::canvasTwo)->GetComponent<MapTagUI>();
    const auto& areas = flow->sceneDataSO->sceneData.areasData;
    ASSERT_EQ(map->mapTagUI_Items.size(), areas.size());
    for (size_t i = 0; i < areas.size(); ++i) {
        const MapTagUI_Item& item = *map->mapTagUI_Items[i];
        EXPECT_EQ(item.areaIndex, static_cast<int32_t>(i));
        EXPECT_EQ(item.text->text(), areas[i].areaName);
        EXPECT_EQ(item.GO->transform()->parent(), map->transform());
    }
    EXPECT_EQ(map->coinText->text(), "37");
    EXPECT_FALSE(map->itemTemplate->activeSelf());  // the template itself never shows
}

TEST_F(MapTagUITest, AnUnlockedAreaIsEnteredWithoutAVideoAndWithoutWritingTheSave) {
    MapTagUI* map = ReachMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Shown(*map)[0], std::make_pair(true, false));
    const std::string save = dataDir.File("MyArchive.txt");
    const std::string before = test::ReadAll(save);
    const auto modified = std::filesystem::last_write_time(save);

    Tap(map->mapTagUI_Items[0]->GO);
    EXPECT_TRUE(map->entering);
    EXPECT_EQ(flow->currAreaIndex, 0);
    EXPECT_TRUE(flow->playerPlayedAreas[0]);
    EXPECT_FALSE(video().OnReward);
    // The cutscene's two seconds end with the hole placed and the HUD up.
    for (int i = 0; i < 600 && !ui()->gameUI; ++i) app->Step();
    ASSERT_TRUE(ui()->gameUI);
    EXPECT_EQ(framework->cutsceneManager->cutsceneRig->name(), "Cutscene/Area0");
    EXPECT_TRUE(MarchingCube::Instance->playerController->canMove);
    EXPECT_EQ(Map(), nullptr);  // closed after its "out"
    EXPECT_EQ(test::ReadAll(save), before);
    EXPECT_EQ(std::filesystem::last_write_time(save), modified);
}

TEST_F(MapTagUITest, HiddenTagsPlayNoClosingAnimationButTheScreenWaitsForItsOwn) {
    MapTagUI* map = ReachMap();
    ASSERT_NE(map, nullptr);
    const MapTagUI_Item& shown = *map->mapTagUI_Items[0];
    MapTagUI_Item& hidden = *map->mapTagUI_Items[1];
    ASSERT_TRUE(shown.GO->activeSelf());
    ASSERT_FALSE(hidden.GO->activeSelf());

    EXPECT_FLOAT_EQ(hidden.animation->GetClip("Item_out")->length(),
                    hidden.PlayHideAnim());
    EXPECT_FALSE(hidden.animation->IsPlaying());

    map->HideItem();
    EXPECT_TRUE(shown.animation->IsPlaying("Item_out"));
    EXPECT_FALSE(hidden.animation->IsPlaying());
    EXPECT_TRUE(map->anim->IsPlaying("out"));
    // Gone once "out" has played, not before.
    const int frames = static_cast<int>(map->outClip->length() * 60);
    StepFrames(frames - 2);
    EXPECT_NE(Map(), nullptr);
    StepFrames(4);
    EXPECT_EQ(Map(), nullptr);
}

TEST_F(MapTagUITest, OnlyTheFirstChoiceIsTaken) {
    record().playADArea = {true, false, true, false};
    MapTagUI* map = ReachMap();
    ASSERT_NE(map, nullptr);
    Tap(map->mapTagUI_Items[2]->GO);
    Tap(map->mapTagUI_Items[0]->GO);
    Tap(map->mapTagUI_Items[2]->GO);
    for (int i = 0; i < 600 && !ui()->gameUI; ++i) app->Step();
    StepFrames(180);
    EXPECT_EQ(flow->currAreaIndex, 2);
    EXPECT_FALSE(flow->playerPlayedAreas[0]);
    int huds = 0;
    for (engine::Transform* t : ui()->canvas[static_cast<size_t>(CanvasEnum::canvasThree)]->children())
        huds += t->gameObject()->GetComponent<GameUI>() != nullptr;
    EXPECT_EQ(huds, 1);
}

}  // namespace
}  // namespace game
