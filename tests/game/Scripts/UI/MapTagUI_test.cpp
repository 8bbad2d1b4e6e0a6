// The map of the areas: which tags show (unlocked, offered by turns played and a ready
// video), their badges, entering an area with or without a video, and the closing.
#include "game/Scripts/UI/MapTagUI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ads/LocalAdSdk.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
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
    MapTagUI* Map() const { return test::FindMap(*ui()); }
    // The map as the game shows it: the game state entered, the town loaded, the mask open.
    MapTagUI* ReachMap() {
        flow->ChangeState(GameFlowStateEnum::GameState);
        for (int i = 0; i < 3000 && !Map(); ++i) app->Step();
        return Map();
    }
    // Steps until the stand-in SDK has a video loaded (or, told to fail, surely has none).
    // A failed load is not retried by the game until a video closes: ask again here.
    void VideoReady(bool ready) {
        engine::LocalAdSdk::Current()->ForceFailLoads(!ready);
        StepFrames(1);  // a load already under way is answered
        if (ready && !video().HasAdReady()) video().loadVideo();
        for (int i = 0; i < 300 && video().HasAdReady() != ready; ++i) app->Step();
        if (!ready) StepFrames(120);
        ASSERT_EQ(video().HasAdReady(), ready);
    }
    // Frames while the test video covers the screen; false if it never closed.
    bool WatchVideo() {
        auto* ads = engine::LocalAdSdk::Current();
        for (int i = 0; i < 1200 && ads->VideoShowing(); ++i) app->Step();
        return !ads->VideoShowing();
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

// Which tags the map offers, by turns played, unlocked areas and a video ready when the
// map is built.
TEST_F(MapTagUITest, VisibilityFollowsUnlocksTurnsPlayedAndAReadyVideo) {
    using Tags = std::vector<std::pair<bool, bool>>;
    // (visible, badged); a hidden tag is a locked one, badge and all.
    const std::pair<bool, bool> none{false, true}, open{true, false}, offered{true, true};
    struct Row {
        const char* what;
        int32_t playCount;
        std::vector<bool> unlocked;
        bool ready;
        Tags expected;
    };
    // The rows without a video come first: a loaded video stays ready until shown.
    const Row rows[] = {
        {"fresh save, no video", 0, {true, false, false, false}, false, {open, none, none, none}},
        {"two turns, no video", 2, {true, true, false, false}, false, {open, open, none, none}},
        {"unlocked beyond the turns played",
         0,
         {true, false, false, true},
         false,
         {open, none, none, open}},
        {"fresh save, a video", 0, {true, false, false, false}, true, {open, none, none, none}},
        {"one turn, a video", 1, {true, false, false, false}, true, {open, offered, none, none}},
        {"two turns, a video",
         2,
         {true, false, false, false},
         true,
         {open, offered, offered, none}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        VideoReady(row.ready);
        record().playCount = row.playCount;
        record().playADArea = row.unlocked;
        MapTagUI* map = ui()->ShowUI("MapTagUI", CanvasEnum::canvasTwo)->GetComponent<MapTagUI>();
        EXPECT_EQ(Shown(*map), row.expected);
        engine::Destroy(map->gameObject());
        app->Step();
    }
}

TEST_F(MapTagUITest, ALockedAreaIsUnlockedSavedAndEnteredWhenTheVideoIsWatched) {
    record().playCount = 1;
    VideoReady(true);
    MapTagUI* map = ReachMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(Shown(*map)[1], std::make_pair(true, true));
    const std::string save = dataDir.File("MyArchive.txt");

    // Closed early: no reward, nothing changes, the tag can be tapped again.
    Tap(map->mapTagUI_Items[1]->GO);
    auto* ads = engine::LocalAdSdk::Current();
    ASSERT_TRUE(ads->VideoShowing());
    Tap(ads->VideoCloseButton()->gameObject());
    EXPECT_FALSE(ads->VideoShowing());
    EXPECT_FALSE(record().playADArea[1]);
    EXPECT_FALSE(map->entering);
    EXPECT_EQ(flow->currAreaIndex, 0);

    VideoReady(true);  // the next one loads after the close
    Tap(map->mapTagUI_Items[1]->GO);
    ASSERT_TRUE(ads->VideoShowing());
    EXPECT_FALSE(record().playADArea[1]);
    ASSERT_TRUE(WatchVideo());
    EXPECT_TRUE(record().playADArea[1]);
    EXPECT_NE(test::ReadAll(save).find("\"playADArea\":[true,true,false,false]"), std::string::npos)
        << test::ReadAll(save);
    EXPECT_EQ(flow->currAreaIndex, 1);
    EXPECT_TRUE(flow->playerPlayedAreas[1]);
    EXPECT_FALSE(video().OnReward);
    for (int i = 0; i < 600 && !ui()->gameUI; ++i) app->Step();
    ASSERT_TRUE(ui()->gameUI);
    EXPECT_EQ(framework->cutsceneManager->cutsceneRig->name(), "Cutscene/Area1");
}

TEST_F(MapTagUITest, AnUnlockedAreaIsEnteredWithoutAVideoAndWithoutWritingTheSave) {
    MapTagUI* map = ReachMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Shown(*map)[0], std::make_pair(true, false));
    const std::string save = dataDir.File("MyArchive.txt");
    const std::string before = test::ReadAll(save);
    const auto modified = std::filesystem::last_write_time(save);

    Tap(map->mapTagUI_Items[0]->GO);
    EXPECT_FALSE(engine::LocalAdSdk::Current()->VideoShowing());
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

    EXPECT_FLOAT_EQ(hidden.animation->GetClip("Item_out")->length(), hidden.PlayHideAnim());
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
    for (engine::Transform* t :
         ui()->canvas[static_cast<size_t>(CanvasEnum::canvasThree)]->children())
        huds += t->gameObject()->GetComponent<GameUI>() != nullptr;
    EXPECT_EQ(huds, 1);
}

}  // namespace
}  // namespace game
