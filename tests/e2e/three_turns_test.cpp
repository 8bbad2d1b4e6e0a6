// Three turns played headless by the autoplay bot through the player's inputs: area 0 on a
// fresh save, then the newly offered area each time, unlocked by watching the test video.
// Every map's tags stand where the settled map camera draws the areas' start points.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/LocalAdSdk.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/Debug/AutoPlay.h"
#include "game/Scripts/UI/MapTagUI.h"
#include "game/Scripts/UI/UIManager.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

class ThreeTurnsTest : public test::GameFixture {
protected:
    MapTagUI* Map() const {
        for (engine::Transform* t :
             framework->uiManager->canvas[static_cast<size_t>(CanvasEnum::canvasTwo)]->children())
            if (auto* map = t->gameObject()->GetComponent<MapTagUI>();
                map && !t->gameObject()->IsDestroying())
                return map;
        return nullptr;
    }
    // Each visible tag's pivot (its pin's dot) lies on its area's start point as drawn now.
    void ExpectTagsOnTheirStartPoints(const MapTagUI& map) const {
        const auto& areas = flow->sceneDataSO->sceneData.areasData;
        for (const auto& item : map.mapTagUI_Items) {
            if (!item->GO->activeSelf()) continue;
            engine::Vector2 corners[4];
            ASSERT_TRUE(item->rectTrans->GetScreenCorners(corners));
            const engine::Vector3 start = engine::Camera::main()->WorldToScreenPoint(
                areas[static_cast<size_t>(item->areaIndex)].initPos);
            EXPECT_NEAR((corners[0].x + corners[3].x) * 0.5f, start.x, 1.0f) << item->areaIndex;
            EXPECT_NEAR(corners[0].y, start.y, 1.0f) << item->areaIndex;
        }
    }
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
    MapTagUI* lastMap = nullptr;
    GameFlowStateEnum last = State();
    for (int frame = 0; frame < 40000 && areasPlayed.size() < 3; ++frame) {
        app->Step();
        if (MapTagUI* map = Map(); map && map != lastMap) {
            lastMap = map;
            ++maps;
            SCOPED_TRACE(maps);
            EXPECT_FALSE(brain->IsBlending());
            ExpectTagsOnTheirStartPoints(*map);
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
