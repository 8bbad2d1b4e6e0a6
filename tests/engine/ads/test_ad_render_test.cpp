// The stand-in's test ads drawn for real on an offscreen window (SDL_VIDEODRIVER is
// "offscreen" under ctest): the video overlay over a game screen, then the banner.
// Screenshots are written for a person to look at.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads/LocalAdSdk.h"
#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/GlDriverLeaks.h"

using namespace engine;

namespace {

constexpr int kWidth = 360, kHeight = 640;

struct TestAdRenderTest : ::testing::Test {
    std::unique_ptr<App> app;
    LocalAdSdk* sdk = nullptr;
    Bitmap frame;

    void SetUp() override {
        AppConfig config;
        config.headless = false;
        config.windowWidth = kWidth;
        config.windowHeight = kHeight;
        app = std::make_unique<App>(config);
        ASSERT_FALSE(app->GetModule<RenderModule>()->headless());
        sdk = LocalAdSdk::Current();
        sdk->Configure({0.0, 5.0, false, 0.0});
        sdk->Init("a0000000000001", "k00000000000000000000000000000001");
        // A game screen: a grey scene under a green full-screen panel.
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->gameObject()->SetTag("MainCamera");
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1.0f));
        auto* canvas = GameObject::Create("GameCanvas")->AddComponent<Canvas>();
        canvas->sortOrder = 100;
        GameObject* panel = GameObject::Create("Panel", canvas->transform());
        auto* rt = panel->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0.3f};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        panel->AddComponent<Image>()->color = Color(0.2f, 0.7f, 0.3f, 1.0f);
    }
    void TearDown() override {
        app.reset();
        Input::SetScreenSize({720, 1280});
    }
    void Frame(const char* screenshot = nullptr) {
        auto* render = app->GetModule<RenderModule>();
        render->CaptureNextFrame();
        app->Step(1.0 / 60.0);
        frame = render->capturedFrame();
        ASSERT_EQ(frame.width, kWidth);
        if (!screenshot) return;
        const std::string path = (std::filesystem::temp_directory_path() / screenshot).string();
        ASSERT_TRUE(frame.WritePng(path));
        std::printf("screenshot: %s\n", path.c_str());
    }
    // Pixel at screen position (origin bottom-left).
    std::array<int, 3> At(int x, int y) const {
        const uint8_t* p = &frame.rgba[static_cast<size_t>((y * kWidth + x) * 4)];
        return {p[0], p[1], p[2]};
    }
    static bool Near(std::array<int, 3> a, std::array<int, 3> b, int tolerance = 8) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance) return false;
        return true;
    }
};

}  // namespace

TEST_F(TestAdRenderTest, VideoOverlayCoversTheGameAndBannerSitsAtTheBottom) {
    const char* video = "r0000000000001";
    const char* banner = "b0000000000001";
    Frame();
    EXPECT_TRUE(Near(At(180, 600), {51, 179, 77})) << "game panel before the ad";

    sdk->LoadRewardedVideo(video, {});
    Frame();
    ASSERT_TRUE(sdk->IsRewardedVideoReady(video));
    sdk->ShowRewardedVideo(video);
    Frame("sinkhole_test_ad_video.png");
    // Dark panel over everything, the yellow band across the middle, the × at the top right.
    EXPECT_TRUE(Near(At(5, 5), {15, 15, 23})) << "panel bottom-left";
    EXPECT_TRUE(Near(At(180, 600), {15, 15, 23})) << "panel where the game was";
    EXPECT_TRUE(Near(At(5, 320 + 20), {250, 199, 26})) << "band";
    int ink = 0;  // dark title glyphs on the band
    for (int y = 300; y < 400; ++y)
        for (int x = 40; x < 320; ++x) ink += At(x, y)[0] < 80;
    EXPECT_GT(ink, 500);
    int closeBright = 0;  // the × glyph: white pixels at the top-right
    for (int y = kHeight - 66; y < kHeight - 16; ++y)
        for (int x = kWidth - 66; x < kWidth - 16; ++x) closeBright += At(x, y)[0] > 200;
    EXPECT_GT(closeBright, 20);

    // After the close the game shows again; the banner takes the bottom 50 pixels
    // (screen width x 100 asked for, on a half-size screen here: 360 x 50).
    sdk->VideoCloseButton()->Click();
    sdk->LoadBanner(banner, {{AdSdk::kBannerSizeKey, "360x50"}});
    sdk->ShowBanner(banner, BannerPosition::Bottom);
    Frame();
    Frame("sinkhole_test_ad_banner.png");
    EXPECT_TRUE(Near(At(180, 600), {51, 179, 77})) << "game panel after the ad";
    EXPECT_TRUE(Near(At(3, 3), {26, 115, 217})) << "banner";
    EXPECT_TRUE(Near(At(3, 60), {51, 51, 51})) << "above the banner";
}
