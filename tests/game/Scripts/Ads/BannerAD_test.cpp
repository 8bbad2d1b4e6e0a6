/*
 * Checks the banner wrapper against the local SDK: the size and orientation it asks for, and when
 * its strip is on screen. Both tests use the fixture's settings, where a load takes 1 s, so 60
 * frames complete one.
 */
#include "game/Scripts/Ads/BannerAD.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "tests/game/Scripts/Ads/AdTestSupport.h"

namespace game {
namespace {

using BannerADTest = test::AdFixture;

TEST_F(BannerADTest, AsksForAScreenWideBannerInTheScreensOrientation) {
    ADManager manager(*sdk, settings);
    BannerAD& banner = *manager.bannerAD;
    struct Row {
        engine::Vector2 screen;
        engine::AdExtras extras;
    };
    const Row rows[] = {
        {{720, 1280},
         {{"banner_size", "720x100"},
          {"inline_adaptive_width", "720"},
          {"inline_adaptive_orientation", "portrait"}}},
        {{1280, 720},
         {{"banner_size", "1280x100"},
          {"inline_adaptive_width", "1280"},
          {"inline_adaptive_orientation", "landscape"}}},
    };
    for (const Row& row : rows) {
        // The size is set before the load because the extras must follow the screen of that
        // moment: 720 by 1280 gives "720x100" and portrait.
        engine::Input::SetScreenSize(row.screen);
        banner.loadBannerAd();
        ASSERT_NE(sdk->BannerExtras(banner.mPlacementId_native_all), nullptr);
        EXPECT_EQ(*sdk->BannerExtras(banner.mPlacementId_native_all), row.extras);
        // Lets this load finish before the next row asks for another.
        Frames(60);
    }
}

TEST_F(BannerADTest, ShowHideAndReshow) {
    ADManager manager(*sdk, settings);
    BannerAD& banner = *manager.bannerAD;
    const std::string& p = banner.mPlacementId_native_all;
    banner.loadBannerAd();
    banner.ShowBanner();
    // The show request comes before the load is done and is not repeated; the strip appears once
    // the load completes.
    EXPECT_EQ(sdk->BannerStrip(p), nullptr);  // not loaded yet
    Frames(60);
    ASSERT_NE(sdk->BannerStrip(p), nullptr);
    engine::Vector2 c[4];
    ASSERT_TRUE(
        sdk->BannerStrip(p)->gameObject()->GetComponent<engine::RectTransform>()->GetScreenCorners(
            c));
    // Opposite corners of the strip: it starts at the origin, spans the full 720 width and is 100
    // high.
    EXPECT_EQ(c[0], engine::Vector2(0, 0));
    EXPECT_EQ(c[2], engine::Vector2(720, 100));
    banner.hideBannerAd();
    Frames(1);
    EXPECT_EQ(sdk->BannerStrip(p), nullptr);
    banner.reshowBannerAd();
    // Checked without another load or frame, so the strip must be back as soon as the call
    // returns.
    EXPECT_NE(sdk->BannerStrip(p), nullptr);
}

}  // namespace
}  // namespace game
