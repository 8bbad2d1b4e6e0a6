/*
 * Checks that building the ad manager starts the local SDK and subscribes to its events, that
 * destroying it takes those subscriptions off again, and that a bad settings file stops
 * construction with a resource error. The tests on the ad fixture either pass in its settings with
 * short delays or let the manager load its own. The last test runs the whole game scene instead
 * and counts frames up to the moment the start-up video is ready.
 */
#include "game/Scripts/Ads/ADManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "tests/engine/render/TempResources.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/Scripts/Ads/AdTestSupport.h"

namespace game {
namespace {

using ADManagerTest = test::AdFixture;

// One total over the eight events, so a subscription that is left behind or made twice shows up as
// a wrong number.
size_t VideoListeners(const engine::AdSdk& sdk) {
    const engine::RewardedVideoEvents& e = sdk.rewardedVideo;
    return e.loaded.Count() + e.loadFailed.Count() + e.playbackStarted.Count() +
           e.playbackEnded.Count() + e.playbackFailed.Count() + e.clicked.Count() +
           e.rewardGranted.Count() + e.closed.Count();
}

size_t BannerListeners(const engine::AdSdk& sdk) {
    const engine::BannerEvents& e = sdk.banner;
    return e.loaded.Count() + e.loadFailed.Count() + e.impression.Count() +
           e.autoRefreshed.Count() + e.autoRefreshFailed.Count() + e.clicked.Count() +
           e.closeButtonTapped.Count();
}

TEST_F(ADManagerTest, StartsTheSdkAndListensUntilItGoes) {
    test::LogCapture log;
    auto manager = std::make_unique<ADManager>(*sdk, settings);
    EXPECT_TRUE(sdk->initialized());
    EXPECT_TRUE(sdk->debugLog());
    EXPECT_EQ(sdk->appId(), settings.appId);
    EXPECT_EQ(sdk->settings().videoSeconds, 2.0);  // the stand-in took the file's section
    EXPECT_EQ(manager->rewardAD->placementID, settings.rewardedVideoPlacementId);
    EXPECT_EQ(manager->bannerAD->mPlacementId_native_all, settings.bannerPlacementId);
    // The totals fit one handler on each of the eight video events and, below, on each of the
    // seven banner events.
    EXPECT_EQ(VideoListeners(*sdk), 8u);
    EXPECT_EQ(BannerListeners(*sdk), 7u);
    // The SDK's start-up line names the app but keeps its key to itself.
    ASSERT_FALSE(log.lines.empty());
    for (const std::string& line : log.lines)
        EXPECT_EQ(line.find(settings.appKey), std::string::npos) << line;
    EXPECT_NE(log.lines[0].find(settings.appId), std::string::npos) << log.lines[0];

    // The SDK outlives the wrappers: nothing of theirs is left on its events.
    manager.reset();
    EXPECT_EQ(VideoListeners(*sdk), 0u);
    EXPECT_EQ(BannerListeners(*sdk), 0u);
    sdk->rewardedVideo.closed.Invoke(settings.rewardedVideoPlacementId);  // no one to call
}

TEST_F(ADManagerTest, ForcedFailingLoadsOutlastTheSettings) {
    sdk->ForceFailLoads(true);  // sinkhole --ads-fail, before the scene starts
    // The default constructor brings settings of its own, and they reach the SDK after the force
    // was set. The force has to be held apart from them: settings().failLoads reads false here
    // while the load below still fails.
    ADManager manager;
    EXPECT_FALSE(sdk->settings().failLoads);
    manager.rewardAD->loadVideo();
    // 600 frames of 1/60 s are ten seconds of waiting.
    Frames(600);
    EXPECT_FALSE(manager.rewardAD->HasAdReady());
}

TEST_F(ADManagerTest, ABadSettingsFileStopsStartUp) {
    test::TempDir root;
    // The rewarded id has its letter and 12 hex digits where 13 are needed. The other three values
    // have the right form, so the error has to name this one.
    test::WriteAll(root.File("Settings/Ads.json"),
                   R"({"appId": "a838b38e26f600", "appKey": "kb01da4cd42d2981d7dc10645b495a1cb",
                       "rewardedVideoPlacementId": "r0e9d4b9f136f", "bannerPlacementId": "bcdcc19b7aee98"})");
    try {
        testsupport::ResourceRoot resources(root.path().string());
        ADManager manager;
        ADD_FAILURE() << "started with a short placement id";
    } catch (const engine::ResourceError& e) {
        EXPECT_EQ(e.file(), root.File("Settings/Ads.json"));
        EXPECT_NE(std::string(e.what()).find("\"rewardedVideoPlacementId\""), std::string::npos)
            << e.what();
    }
    {
        testsupport::ResourceRoot resources(root.File("Nothing"));
        EXPECT_THROW(ADManager(), engine::ResourceError);  // no file at all
    }
    // Neither failed construction may leave a handler on the SDK, which lives on after both.
    EXPECT_EQ(VideoListeners(*sdk), 0u);
}

// The game as it starts: the framework asks for a video, which is ready after the
// shipped load delay.
using GameAdsTest = test::GameFixture;

TEST_F(GameAdsTest, TheFrameworkLoadsAVideoAtStart) {
    RewardAD& reward = *framework->adManager->rewardAD;
    auto* sdk = engine::LocalAdSdk::Current();
    EXPECT_FALSE(reward.HasAdReady());
    // The test never calls loadVideo itself, so extras for this placement show that start-up asked
    // for the video.
    ASSERT_NE(sdk->RewardedVideoExtras(reward.placementID), nullptr);
    // The added 0.5 rounds to the nearest frame: 1.5 s gives 90.5, cut to 90, and a product that
    // came out just under 90 would still give 90.
    const int loadFrames = static_cast<int>(sdk->settings().loadSeconds * 60.0 + 0.5);
    StepFrames(loadFrames - 1);
    EXPECT_FALSE(reward.HasAdReady());
    StepFrames(1);
    EXPECT_TRUE(reward.HasAdReady());
}

}  // namespace
}  // namespace game
