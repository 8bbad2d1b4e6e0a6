// The local stand-in of the advertising SDK: answers come from the frame loop after their
// delay, a rewarded video covers the screen until it has counted down or is closed, and a
// banner shows as a strip at the bottom.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/LocalAdSdk.h"
#include "engine/ads/TestVideoOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr const char* kVideo = "r0000000000001";
constexpr const char* kBanner = "b0000000000001";

// Stands in for the world's tap receiver (physics picks colliders at Order 0).
struct WorldTaps final : AppModule {
    int* count;
    explicit WorldTaps(int* c) : count(c) {}
    bool Tap(Vector2) override {
        ++*count;
        return true;
    }
};

Vector2 CentreOf(const Component* widget) {
    Vector2 c[4];
    EXPECT_TRUE(widget->gameObject()->GetComponent<RectTransform>()->GetScreenCorners(c));
    return (c[0] + c[2]) * 0.5f;
}

// A headless App (1/60 s frames) with the stand-in initialised; every SDK event is
// recorded as "<event> <placement>", with the frame it came in.
struct LocalAdSdkTest : ::testing::Test {
    App app{AppConfig{}};
    LocalAdSdk* sdk = nullptr;
    std::vector<std::string> events;
    std::vector<int64_t> eventFrames;
    bool insideCall = false;  // set around the test's own SDK calls
    int eventsInsideCalls = 0;

    void SetUp() override {
        Input::SetScreenSize({720, 1280});
        sdk = LocalAdSdk::Current();
        ASSERT_NE(sdk, nullptr);
        ASSERT_EQ(AdSdk::Current(), sdk);
        LocalAdSdk::Settings s;
        s.loadSeconds = 1.0;
        s.videoSeconds = 3.0;
        s.bannerRefreshSeconds = 10.0;
        sdk->Configure(s);
        sdk->Init("a0000000000001", "k00000000000000000000000000000001");
        Record(sdk->rewardedVideo.loaded, "loaded");
        Record(sdk->rewardedVideo.loadFailed, "loadFailed");
        Record(sdk->rewardedVideo.playbackStarted, "started");
        Record(sdk->rewardedVideo.playbackEnded, "ended");
        Record(sdk->rewardedVideo.playbackFailed, "playFailed");
        Record(sdk->rewardedVideo.clicked, "clicked");
        Record(sdk->rewardedVideo.rewardGranted, "reward");
        Record(sdk->rewardedVideo.closed, "closed");
        Record(sdk->banner.loaded, "bannerLoaded");
        Record(sdk->banner.loadFailed, "bannerLoadFailed");
        Record(sdk->banner.impression, "impression");
        Record(sdk->banner.autoRefreshed, "refreshed");
        Record(sdk->banner.clicked, "bannerClicked");
        Record(sdk->banner.closeButtonTapped, "bannerClose");
    }

    template <class... Extra>
    void Record(Hook<const std::string&, Extra...>& hook, std::string name) {
        hook.Add([this, name](const std::string& placement, Extra...) {
            events.push_back(name + " " + placement);
            eventFrames.push_back(Time::FrameCount());
            eventsInsideCalls += insideCall;
        });
    }
    template <class F>
    void Call(F&& f) {
        insideCall = true;
        f();
        insideCall = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }
    // A tap (down and up within one frame) at a screen point.
    void Tap(Vector2 p) {
        app.QueueInput({InputEvent::Type::PointerDown, 0, p});
        app.QueueInput({InputEvent::Type::PointerUp, 0, p});
        app.Step();
    }
    void LoadVideoAndWait() {
        Call([&] { sdk->LoadRewardedVideo(kVideo, {{"UserId", "u"}}); });
        Frames(60);
        ASSERT_TRUE(sdk->IsRewardedVideoReady(kVideo));
        events.clear();
    }
};

}  // namespace

TEST_F(LocalAdSdkTest, VideoLoadsAfterItsDelayAndKeepsTheExtras) {
    Call([&] { sdk->LoadRewardedVideo(kVideo, {{"UserId", "u"}, {"UserExtraData", "x"}}); });
    EXPECT_FALSE(sdk->IsRewardedVideoReady(kVideo));
    Frames(59);  // 59/60 s
    EXPECT_FALSE(sdk->IsRewardedVideoReady(kVideo));
    EXPECT_TRUE(events.empty());
    Frames(1);  // 1 s
    EXPECT_TRUE(sdk->IsRewardedVideoReady(kVideo));
    EXPECT_EQ(events, std::vector<std::string>{std::string("loaded ") + kVideo});
    EXPECT_EQ(eventFrames.back(), 60);
    ASSERT_NE(sdk->RewardedVideoExtras(kVideo), nullptr);
    EXPECT_EQ(*sdk->RewardedVideoExtras(kVideo),
              (AdExtras{{"UserId", "u"}, {"UserExtraData", "x"}}));
    EXPECT_FALSE(sdk->IsRewardedVideoReady("r0000000000002"));  // other placements know nothing

    // Asking again while loaded answers at once, in the next frame.
    Call([&] { sdk->LoadRewardedVideo(kVideo, {}); });
    Frames(1);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(eventFrames.back(), 61);
    EXPECT_EQ(eventsInsideCalls, 0);
}

TEST_F(LocalAdSdkTest, FailingLoadsNeverMakeAVideoReady) {
    struct Row {
        bool settingsFail, forced;
    };
    for (Row row : {Row{true, false}, Row{false, true}}) {
        LocalAdSdk::Settings s = sdk->settings();
        s.failLoads = row.settingsFail;
        sdk->Configure(s);
        sdk->ForceFailLoads(row.forced);
        events.clear();
        Call([&] { sdk->LoadRewardedVideo(kVideo, {}); });
        Frames(600);
        EXPECT_FALSE(sdk->IsRewardedVideoReady(kVideo)) << row.settingsFail;
        EXPECT_EQ(events, std::vector<std::string>{std::string("loadFailed ") + kVideo});
        Call([&] { sdk->ShowRewardedVideo(kVideo); });
        Frames(1);
        EXPECT_FALSE(sdk->VideoShowing());
        EXPECT_EQ(events.back(), std::string("playFailed ") + kVideo);
    }
    // Forced failure outlives the settings: configuring them afresh does not lift it.
    sdk->Configure({});
    EXPECT_TRUE(sdk->FailsLoads());
    EXPECT_EQ(eventsInsideCalls, 0);
}

TEST_F(LocalAdSdkTest, LoadsBeforeInitFail) {
    App fresh{AppConfig{}};
    LocalAdSdk* other = LocalAdSdk::Current();
    int failures = 0;
    std::string error;
    other->rewardedVideo.loadFailed.Add([&](const std::string&, const std::string& e) {
        ++failures;
        error = e;
    });
    other->LoadRewardedVideo(kVideo, {});
    fresh.Step();
    EXPECT_EQ(failures, 1);
    EXPECT_NE(error.find("not initialised"), std::string::npos);
}

// The video plays to the end: the overlay takes every tap, counts down, and goes with
// ended, reward, closed in that order; the video is used up until loaded again.
TEST_F(LocalAdSdkTest, WatchedVideoCoversTheScreenAndRewards) {
    int worldTaps = 0, gameClicks = 0;
    app.AddModule(std::make_unique<WorldTaps>(&worldTaps));
    // A game screen under the ad: a full-screen button on a high game canvas.
    auto* gameCanvas = GameObject::Create("GameCanvas")->AddComponent<Canvas>();
    gameCanvas->sortOrder = 1000;
    GameObject* gameButton = GameObject::Create("GameButton", gameCanvas->transform());
    auto* rt = gameButton->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    gameButton->AddComponent<Image>();
    gameButton->AddComponent<Button>()->onClick.Add([&] { ++gameClicks; });

    LoadVideoAndWait();
    EXPECT_FALSE(sdk->VideoShowing());
    EXPECT_EQ(sdk->VideoCloseButton(), nullptr);
    Call([&] { sdk->ShowRewardedVideo(kVideo); });
    EXPECT_TRUE(sdk->VideoShowing());
    EXPECT_EQ(sdk->ShowingPlacement(), kVideo);
    EXPECT_FALSE(sdk->IsRewardedVideoReady(kVideo));  // used up
    ASSERT_NE(sdk->VideoOverlay(), nullptr);
    ASSERT_NE(sdk->VideoCloseButton(), nullptr);
    EXPECT_GT(sdk->VideoOverlay()->GetComponent<Canvas>()->sortOrder, gameCanvas->sortOrder);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{std::string("started ") + kVideo});

    ASSERT_NE(sdk->VideoCountdown(), nullptr);
    EXPECT_EQ(sdk->VideoCountdown()->text(), "3 s");
    // Corners, edges and the middle of the screen: all taken by the ad (clicks on it).
    const Vector2 points[] = {{1, 1}, {719, 1}, {1, 1279}, {360, 640}, {700, 640}, {360, 1200}};
    for (Vector2 p : points) Tap(p);
    Frames(1);  // the last click's event
    EXPECT_EQ(worldTaps, 0);
    EXPECT_EQ(gameClicks, 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("clicked ") + kVideo), 6);
    EXPECT_TRUE(sdk->VideoShowing());
    EXPECT_EQ(sdk->VideoSecondsLeft(), 3);  // 8 frames in
    Frames(52);                             // 1 s in
    EXPECT_EQ(sdk->VideoCountdown()->text(), "2 s");

    // 3 s after the show: frame 180 of the video ends it.
    events.clear();
    Frames(119);
    EXPECT_TRUE(sdk->VideoShowing());
    EXPECT_EQ(sdk->VideoSecondsLeft(), 1);
    EXPECT_EQ(sdk->VideoCountdown()->text(), "1 s");
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_FALSE(sdk->VideoShowing());
    EXPECT_EQ(sdk->VideoOverlay(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{std::string("ended ") + kVideo,
                                                std::string("reward ") + kVideo,
                                                std::string("closed ") + kVideo}));
    EXPECT_FALSE(sdk->IsRewardedVideoReady(kVideo));

    // The game below hears taps again.
    Tap({360, 640});
    EXPECT_EQ(gameClicks, 1);

    // Ready again one load delay after asking.
    Call([&] { sdk->LoadRewardedVideo(kVideo, {}); });
    Frames(59);
    EXPECT_FALSE(sdk->IsRewardedVideoReady(kVideo));
    Frames(1);
    EXPECT_TRUE(sdk->IsRewardedVideoReady(kVideo));
    EXPECT_EQ(eventsInsideCalls, 0);
}

TEST_F(LocalAdSdkTest, ClosingEarlyGivesNoReward) {
    LoadVideoAndWait();
    Call([&] { sdk->ShowRewardedVideo(kVideo); });
    Frames(30);
    ASSERT_NE(sdk->VideoCloseButton(), nullptr);
    Tap(CentreOf(sdk->VideoCloseButton()));
    EXPECT_FALSE(sdk->VideoShowing());  // gone with the tap
    EXPECT_EQ(sdk->VideoCloseButton(), nullptr);
    Frames(300);  // long past the video's end
    EXPECT_EQ(events, (std::vector<std::string>{std::string("started ") + kVideo,
                                                std::string("closed ") + kVideo}));
    EXPECT_FALSE(sdk->IsRewardedVideoReady(kVideo));
}

TEST_F(LocalAdSdkTest, ShowingWhatIsNotReadyFails) {
    Call([&] { sdk->ShowRewardedVideo(kVideo); });  // never loaded
    Frames(1);
    EXPECT_FALSE(sdk->VideoShowing());
    EXPECT_EQ(events, std::vector<std::string>{std::string("playFailed ") + kVideo});

    // A second show while one is on screen fails and leaves the first alone.
    LoadVideoAndWait();
    Call([&] {
        sdk->ShowRewardedVideo(kVideo);
        sdk->ShowRewardedVideo(kVideo);
    });
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{std::string("started ") + kVideo,
                                                std::string("playFailed ") + kVideo}));
    EXPECT_TRUE(sdk->VideoShowing());
}

// A handler that asks the SDK again (the wrappers load on close) hears the answer in a
// later frame, even with no load delay.
TEST_F(LocalAdSdkTest, EventsNeverComeInsideTheCallThatCausedThem) {
    LocalAdSdk::Settings s = sdk->settings();
    s.loadSeconds = 0;
    s.videoSeconds = 0;
    sdk->Configure(s);
    int64_t closedFrame = -1, reloadedFrame = -1;
    sdk->rewardedVideo.closed.Add([&](const std::string& p) {
        closedFrame = Time::FrameCount();
        insideCall = true;
        sdk->LoadRewardedVideo(p, {});
        insideCall = false;
    });
    sdk->rewardedVideo.loaded.Add([&](const std::string&) {
        if (closedFrame >= 0) reloadedFrame = Time::FrameCount();
    });
    Call([&] { sdk->LoadRewardedVideo(kVideo, {}); });
    EXPECT_TRUE(events.empty());
    Frames(1);
    ASSERT_TRUE(sdk->IsRewardedVideoReady(kVideo));
    Call([&] { sdk->ShowRewardedVideo(kVideo); });
    EXPECT_EQ(events.size(), 1u);
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "loaded " + std::string(kVideo), "started " + std::string(kVideo),
                          "ended " + std::string(kVideo), "reward " + std::string(kVideo),
                          "closed " + std::string(kVideo), "loaded " + std::string(kVideo)}));
    EXPECT_EQ(eventFrames, (std::vector<int64_t>{1, 2, 2, 2, 2, 3}));
    EXPECT_EQ(reloadedFrame, closedFrame + 1);
    EXPECT_EQ(eventsInsideCalls, 0);
}

TEST_F(LocalAdSdkTest, BannerShowsAtTheBottomOnceLoaded) {
    const AdExtras extras{{AdSdk::kBannerSizeKey, "720x100"},
                          {AdSdk::kInlineAdaptiveWidthKey, "720"},
                          {AdSdk::kInlineAdaptiveOrientationKey, sdk->CurrentOrientation()}};
    EXPECT_STREQ(sdk->CurrentOrientation(), AdSdk::kOrientationPortrait);
    Call([&] {
        sdk->LoadBanner(kBanner, extras);
        sdk->ShowBanner(kBanner, BannerPosition::Bottom);  // before it has loaded
    });
    Frames(59);
    EXPECT_EQ(sdk->BannerStrip(kBanner), nullptr);
    Frames(1);
    ASSERT_NE(sdk->BannerStrip(kBanner), nullptr);
    EXPECT_EQ(*sdk->BannerExtras(kBanner), extras);
    Vector2 c[4];
    ASSERT_TRUE(
        sdk->BannerStrip(kBanner)->gameObject()->GetComponent<RectTransform>()->GetScreenCorners(
            c));
    EXPECT_EQ(c[0], Vector2(0, 0));
    EXPECT_EQ(c[2], Vector2(720, 100));
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"bannerLoaded " + std::string(kBanner),
                                                "impression " + std::string(kBanner)}));

    // Taps on it are the banner's; the game above it is not covered.
    events.clear();
    Tap(CentreOf(sdk->BannerStrip(kBanner)));
    Tap(CentreOf(sdk->BannerCloseButton(kBanner)));
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"bannerClicked " + std::string(kBanner),
                                                "bannerClose " + std::string(kBanner)}));

    events.clear();
    Call([&] { sdk->HideBanner(kBanner); });
    EXPECT_EQ(sdk->BannerStrip(kBanner), nullptr);
    Frames(700);  // no refreshes while hidden
    EXPECT_TRUE(events.empty());
    Call([&] { sdk->ReshowBanner(kBanner); });
    EXPECT_NE(sdk->BannerStrip(kBanner), nullptr);
    Frames(600);  // 10 s shown: one refresh
    EXPECT_EQ(events, (std::vector<std::string>{"impression " + std::string(kBanner),
                                                "refreshed " + std::string(kBanner)}));
    EXPECT_EQ(eventsInsideCalls, 0);
}

TEST_F(LocalAdSdkTest, BannerNeedsItsSize) {
    for (const char* size : {"", "720", "720x", "x100", "0x100", "720x100px"}) {
        events.clear();
        Call([&] { sdk->LoadBanner(kBanner, {{AdSdk::kBannerSizeKey, size}}); });
        Frames(61);
        EXPECT_EQ(events, std::vector<std::string>{"bannerLoadFailed " + std::string(kBanner)})
            << size;
    }
    events.clear();
    Call([&] { sdk->LoadBanner(kBanner, {}); });
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"bannerLoadFailed " + std::string(kBanner)});
}
