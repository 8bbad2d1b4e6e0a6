// Three turns played headless by the autoplay bot through the player's inputs: area 0 on a
// fresh save, then the newly offered area each time, unlocked by watching the test video.
// Every map is built over the settled map camera, so its tags stand on the areas' start
// points.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/LocalAdSdk.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/Debug/AutoPlay.h"
#include "game/Scripts/UI/MapTagUI.h"
#include "game/Scripts/UI/UIManager.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"

namespace game {
namespace {

class ThreeTurnsTest : public test::GameFixture {
protected:
    MapTagUI* Map() const { return test::FindMap(*framework->uiManager); }
};

TEST_F(ThreeTurnsTest, TheBotUnlocksAreaOneThroughTheVideoAndPlaysIt) {
    AutoPlay::Install();
    auto* ads = engine::LocalAdSdk::Current();
    auto* brain = engine::Camera::main()->gameObject()->GetComponent<engine::CameraBrain>();
    const ArchiveData& record = framework->archiveManager->archiveData;

    std::vector<int> areasPlayed;
    std::vector<std::vector<bool>> unlockedAtEnd;
    int videos = 0, maps = 0;
    bool wasShowing = false;
    // A map destroyed and a new one made may share an address: the handle tells them apart.
    engine::Ref<MapTagUI> lastMap;
    GameFlowStateEnum last = State();
    for (int frame = 0; frame < 40000 && areasPlayed.size() < 3; ++frame) {
        app->Step();
        if (MapTagUI* map = Map(); map && lastMap.Get() != map) {
            lastMap = map;
            ++maps;
            SCOPED_TRACE(maps);
            EXPECT_FALSE(brain->IsBlending());
            test::ExpectTagsOnTheirStartPoints(*map, flow->sceneDataSO->sceneData);
        }
        if (ads->VideoShowing() && !wasShowing) ++videos;
        wasShowing = ads->VideoShowing();
        if (State() != last && State() == GameFlowStateEnum::EndState) {
            areasPlayed.push_back(flow->currAreaIndex);
            unlockedAtEnd.push_back(record.playADArea);
        }
        last = State();
    }

    ASSERT_EQ(areasPlayed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(unlockedAtEnd[1], (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(unlockedAtEnd[2], (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(videos, 2);
    EXPECT_EQ(maps, 3);
    EXPECT_EQ(record.playCount, 3);
    EXPECT_EQ(test::ReadAll(dataDir.File("MyArchive.txt")), record.ToJson());
}

}  // namespace
}  // namespace game
