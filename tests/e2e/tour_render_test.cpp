// The road into a turn drawn for real (OpenGL ES 3.0 on an offscreen window; SDL_VIDEODRIVER
// is "offscreen" under ctest), played by the autoplay bot at a fixed 1/60 s a frame on a
// save with two turns played: the home screen with its preview strip, the map with its
// tags (two areas offered by video), the test video over it, and the unlocked area's
// cutscene halfway through its blend. Screenshots for a person to look at, and the tags
// checked against where the camera draws the areas' start points.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads/LocalAdSdk.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Debug/AutoPlay.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/UI/MapTagUI.h"
#include "game/Scripts/UI/UIManager.h"
#include "game/Scripts/VolumeCloud/VolumeCloudFeature.h"
#include "tests/GlDriverLeaks.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"
#include "tests/game/WindowedApp.h"

namespace game {
namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr double kFrame = 1.0 / 60.0;

class TourRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteAll(dataDir.File("MyArchive.txt"),
                       R"({"maxScore":0,"swallowBuildingCount":3,"swallowVehicleCount":5,)"
                       R"("swallowGeckoCount":0,"coins":12,"playCount":2,)"
                       R"("playADArea":[true,false,false,false]})");
        // The clouds over the map at half resolution: a quarter of the software renderer's
        // time for the hundreds of frames the tour spends there.
        halfResolutionBefore = VolumeCloudFeature::DefaultHalfResolution();
        VolumeCloudFeature::SetDefaultHalfResolution(true);
        app = test::WindowedApp(kWidth, kHeight, dataDir);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        framework = GameFrameWork::instance;
        AutoPlay::Install();
    }
    void TearDown() override {
        app.reset();
        VolumeCloudFeature::SetDefaultHalfResolution(halfResolutionBefore);
    }

    // Frames until `done` holds, at most `limit`; whether it did.
    template <class F>
    bool StepUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) app->Step(kFrame);
        return done();
    }
    void Shoot(const std::string& name) {
        auto* render = app->GetModule<engine::RenderModule>();
        render->CaptureNextFrame();
        app->Step(kFrame);
        const engine::Bitmap& frame = render->capturedFrame();
        ASSERT_EQ(frame.width, kWidth);
        const std::string path =
            (std::filesystem::temp_directory_path() / ("sinkhole_tour_" + name + ".png")).string();
        ASSERT_TRUE(frame.WritePng(path));
        std::printf("screenshot: %s\n", path.c_str());
    }
    MapTagUI* Map() const { return test::FindMap(*framework->uiManager); }

    test::TempDir dataDir;
    std::unique_ptr<engine::App> app;
    GameFrameWork* framework = nullptr;
    bool halfResolutionBefore = false;
};

TEST_F(TourRenderTest, HomePreviewMapTagsAndTheCutscenesBlend) {
    // The bot looks at the menu for a second before it taps start.
    StepUntil([] { return false; }, 40);
    Shoot("home");

    ASSERT_TRUE(StepUntil([&] { return Map() != nullptr; }, 2000));
    MapTagUI* map = Map();
    int visible = 0, badged = 0;
    for (const auto& item : map->mapTagUI_Items) {
        visible += item->GO->activeSelf();
        badged += item->GO->activeSelf() && item->ADFrame->activeSelf();
    }
    EXPECT_EQ(visible, 3);
    EXPECT_EQ(badged, 2);
    test::ExpectTagsOnTheirStartPoints(*map, framework->gameFlow->sceneDataSO->sceneData);
    StepUntil([] { return false; }, 30);
    Shoot("map");

    // The bot takes the first area offered and watches its video.
    auto* ads = engine::LocalAdSdk::Current();
    ASSERT_TRUE(StepUntil([&] { return ads->VideoShowing(); }, 300));
    StepUntil([] { return false; }, 60);
    Shoot("video");

    // Rewarded: area 1 is entered; a second after the tags close the rig's view blends in.
    ASSERT_TRUE(StepUntil([&] { return Map() == nullptr; }, 900));
    EXPECT_EQ(framework->gameFlow->currAreaIndex, 1);
    auto* brain = engine::Camera::main()->gameObject()->GetComponent<engine::CameraBrain>();
    StepUntil([] { return false; }, 30);
    EXPECT_TRUE(brain->IsBlending());
    Shoot("cutscene_blend");
}

}  // namespace
}  // namespace game
