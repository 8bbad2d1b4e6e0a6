// The clouds drawn for real (OpenGL ES 3.0 on an offscreen window of a phone's shape), played by
// the autoplay bot at a fixed 1/60 s a frame: off on the home screen, on over the map once
// the game state is entered, thinner after five turns, and above stage three's view. Each
// screenshot is written for a person to look at; how much of a view the clouds cover is
// measured against the same frame drawn again with the clouds switched off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/App.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Prefab.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/Debug/AutoPlay.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/MyVolumeManager.h"
#include "game/Scripts/Player/PlayerController.h"
#include "game/Scripts/UI/GameUI.h"
#include "game/Scripts/UI/MapTagUI.h"
#include "game/Scripts/UI/UIManager.h"
#include "game/Scripts/VolumeCloud/VolumeCloud.h"
#include "game/Scripts/VolumeCloud/VolumeCloudFeature.h"
#include "tests/GlDriverLeaks.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"
#include "tests/game/WindowedApp.h"

namespace game {
namespace {

// The phone's window, and the same shape at a quarter of the pixels for the test that runs
// in every check (the software renderer's time grows with the pixels).
constexpr int kPhoneWidth = 720, kPhoneHeight = 1280;
constexpr int kSmallWidth = 360, kSmallHeight = 640;
constexpr double kFrame = 1.0 / 60.0;

class CloudRenderTest : public ::testing::Test {
protected:
    void Start(int playCount, int width, int height) {
        test::WriteAll(dataDir.File("MyArchive.txt"),
                       R"({"maxScore":0,"swallowBuildingCount":0,"swallowVehicleCount":0,)"
                       R"("swallowGeckoCount":0,"coins":0,"playCount":)" +
                           std::to_string(playCount) + R"(,"playADArea":[true,true,true,true]})");
        app = test::WindowedApp(width, height, dataDir);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        framework = GameFrameWork::instance;
        render = app->GetModule<engine::RenderModule>();
        for (auto& f : render->pipeline().features())
            if (auto* c = dynamic_cast<VolumeCloudFeature*>(f.get())) feature = c;
        ASSERT_NE(feature, nullptr);
        // Frames in between, when drawn, march at half resolution (a quarter of the software
        // renderer's time); every captured frame is drawn at full resolution.
        feature->halfResolution = true;
        // The bot taps start, then looks at the map until told otherwise.
        bot = engine::GameObject::Create("AutoPlay")->AddComponent<AutoPlay>();
        bot->mapDelay = 1e9f;
    }
    void TearDown() override { app.reset(); }

    template <class F>
    bool StepUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) app->Step(kFrame);
        return done();
    }
    // Draws one frame and keeps its pixels.
    engine::Bitmap Capture() {
        feature->halfResolution = false;
        render->CaptureNextFrame();
        app->Step(kFrame);
        feature->halfResolution = true;
        return render->capturedFrame();
    }
    void Save(const engine::Bitmap& frame, const std::string& name) {
        ASSERT_GT(frame.width, 0);
        const std::string path =
            (std::filesystem::temp_directory_path() / ("sinkhole_clouds_" + name + ".png"))
                .string();
        ASSERT_TRUE(frame.WritePng(path));
        std::printf("screenshot: %s\n", path.c_str());
    }
    MapTagUI* Map() const { return test::FindMap(*framework->uiManager); }
    VolumeCloud* Clouds() const { return framework->myVolumeManager->volumeCloud; }
    // Waits for the map and the end of the mask's fade.
    void ReachMap() {
        ASSERT_TRUE(StepUntil([&] { return Map() != nullptr; }, 2500));
        StepUntil([] { return false; }, 10);
    }
    // Share of the frame's pixels that the clouds change by more than a little: the same
    // view drawn again at once with the clouds off.
    double CloudCover(const engine::Bitmap& withClouds) {
        const float intensity = Clouds()->intensity.value();
        Clouds()->intensity.SetValue(0.0f);
        engine::Bitmap clear = Capture();
        Clouds()->intensity.SetValue(intensity);
        int changed = 0, total = 0;
        for (size_t i = 0; i + 3 < withClouds.rgba.size(); i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(withClouds.rgba[i + c] - clear.rgba[i + c]);
            changed += d > 24;
            ++total;
        }
        return static_cast<double>(changed) / total;
    }

    test::TempDir dataDir;
    std::unique_ptr<engine::App> app;
    GameFrameWork* framework = nullptr;
    engine::RenderModule* render = nullptr;
    VolumeCloudFeature* feature = nullptr;
    AutoPlay* bot = nullptr;
};

TEST_F(CloudRenderTest, OffAtHomeOnOverTheMapThinnerAfterFiveTurns) {
    Start(0, kSmallWidth, kSmallHeight);
    StepUntil([] { return false; }, 40);
    Save(Capture(), "home");
    const engine::RenderStats home = render->stats();
    EXPECT_EQ(Clouds()->intensity.value(), 0.0f);

    ReachMap();
    EXPECT_FLOAT_EQ(Clouds()->cloudMask_value.value(), 0.1f);
    const engine::Bitmap map = Capture();
    Save(map, "map_0turns");
    // One full-screen draw and one copy more than the home screen's frame, and every
    // command buffer back in the pool.
    const engine::RenderStats& stats = render->stats();
    EXPECT_EQ(stats.fullScreenDraws - home.fullScreenDraws, 1);
    EXPECT_EQ(stats.copies - home.copies, 1);
    EXPECT_EQ(engine::CommandBufferPool::CountActive(), 0u);
    const double coverAt0 = CloudCover(map);

    // The same map after five turns: the manager sets and fades the mask as on entering
    // the game state with that save.
    framework->archiveManager->archiveData.playCount = 5;
    framework->myVolumeManager->VolumeCloud_SetEnable(true);
    bool faded = false;
    framework->myVolumeManager->VolumeCloud_SetMaskValue([&] { faded = true; });
    ASSERT_TRUE(StepUntil([&] { return faded; }, 200));
    EXPECT_FLOAT_EQ(Clouds()->cloudMask_value.value(), 0.6f);
    const engine::Bitmap map5 = Capture();
    Save(map5, "map_5turns");
    const double coverAt5 = CloudCover(map5);
    std::printf("cloud cover of the map: %.3f after 0 turns, %.3f after 5\n", coverAt0, coverAt5);
    EXPECT_GT(coverAt0, 0.15);
    EXPECT_LT(coverAt5, coverAt0 * 0.7);
}

// Stage three's view with the clouds on: the hole's camera is below them, so they hide
// nothing. About 700 frames, of which only the captured one is drawn.
TEST_F(CloudRenderTest, StageThreeLooksFromBelowTheClouds) {
    Start(0, kPhoneWidth, kPhoneHeight);
    ReachMap();
    // The bot enters an area; once the turn runs the hole is grown as if by a few objects
    // and stage three is forced, to see its view: the clouds are on, and the hole's camera
    // is below them.
    bot->mapDelay = 0.5f;
    ASSERT_TRUE(StepUntil([&] { return framework->uiManager->gameUI.Get() != nullptr; }, 900));
    MarchingCube::Instance->playerController->AddRadius(120);
    framework->gameFlow->ChangeState(GameFlowStateEnum::GameStateStageThree);
    StepUntil([] { return false; }, 150);
    const engine::Bitmap stage3 = Capture();
    Save(stage3, "stage3");
    EXPECT_EQ(Clouds()->intensity.value(), 1.0f);
    // No view ray reaches the cloud box: the camera is below it and even its topmost rays
    // point down.
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 eye = camera->transform()->position();
    EXPECT_LT(eye.y, Clouds()->boundsMin.value().y);
    for (float x : {0.0f, 1.0f}) {
        const engine::Vector3 corner =
            camera->ViewportToWorldPoint(engine::Vector3(x, 1.0f, 10.0f));
        EXPECT_LT(corner.y, eye.y) << x;
    }
}

}  // namespace
}  // namespace game
