#pragma once
// LocalAdSdk: the advertising SDK of desktop and test runs. No network and no real ads:
// a load answers after `loadSeconds`, a rewarded video is a full-screen test overlay that
// counts `videoSeconds` down (TestVideoOverlay), a banner is a marked strip at the bottom
// of the screen (TestBannerView). It is an App module, so every App has one, and
// AdSdk::Current() finds it.
//
// Timing: requests made in frame F are answered from frame F + 1 on, at the start of a
// frame (BeginFrame, right after input); seconds are the App's frame time, so headless
// runs are deterministic. A video that plays to the end raises playbackEnded,
// rewardGranted and closed in one frame, in that order, and leaves the screen; the close
// button raises closed alone. A shown video is used up (not ready) until loaded again.
//
// Bots and tests see the screen through VideoShowing / VideoCloseButton (tap the button's
// screen rectangle as a player would) and BannerStrip. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdSdk.h"
#include "engine/ads/TestVideoOverlay.h"
#include "engine/math/Vector2.h"
#include "engine/platform/App.h"

namespace engine {

class Button;
class GameObject;
class Image;
class TestBannerView;
class Text;

class LocalAdSdk final : public AdSdk, public AppModule {
public:
    struct Settings {
        double loadSeconds = 1.0;            // seconds from a load request to its answer
        double videoSeconds = 5.0;           // seconds a test video plays before its reward
        bool failLoads = false;              // every load fails: nothing is ever ready
        double bannerRefreshSeconds = 30.0;  // between refreshes of a shown banner; 0: never
    };

    explicit LocalAdSdk(App& app);
    ~LocalAdSdk() override;

    // The stand-in of the current App; nullptr without one.
    static LocalAdSdk* Current();

    // Applies to requests and timers from now on.
    void Configure(const Settings& settings) { settings_ = settings; }
    const Settings& settings() const { return settings_; }
    // Makes every load fail whatever Configure says (sinkhole's --ads-fail).
    void ForceFailLoads(bool on) { forceFailLoads_ = on; }
    bool FailsLoads() const { return settings_.failLoads || forceFailLoads_; }

    bool initialized() const { return initialized_; }
    bool debugLog() const { return debugLog_; }
    const std::string& appId() const { return appId_; }

    // AdSdk.
    void SetDebugLog(bool on) override { debugLog_ = on; }
    void Init(const std::string& appId, const std::string& appKey) override;
    void LoadRewardedVideo(const std::string& placement, const AdExtras& extras) override;
    bool IsRewardedVideoReady(const std::string& placement) const override;
    void ShowRewardedVideo(const std::string& placement) override;
    void LoadBanner(const std::string& placement, const AdExtras& extras) override;
    void ShowBanner(const std::string& placement, BannerPosition position) override;
    void HideBanner(const std::string& placement) override;
    void ReshowBanner(const std::string& placement) override;
    const char* CurrentOrientation() const override;

    // AppModule: timers and events, at the start of every frame.
    void BeginFrame() override;

    // The test video on screen (bots, tests). The overlay and its close button are
    // nullptr while no video shows.
    bool VideoShowing() const { return !showing_.empty(); }
    const std::string& ShowingPlacement() const { return showing_; }
    int VideoSecondsLeft() const;
    GameObject* VideoOverlay() const { return overlay_.Root(); }
    Button* VideoCloseButton() const { return overlay_.CloseButton(); }
    const Text* VideoCountdown() const { return overlay_.CountdownLabel(); }

    // The test banner of `placement` on screen; nullptr while it is not shown.
    Image* BannerStrip(const std::string& placement) const;
    Button* BannerCloseButton(const std::string& placement) const;

    // The extras of the last load request of a placement; nullptr if none was made.
    const AdExtras* RewardedVideoExtras(const std::string& placement) const;
    const AdExtras* BannerExtras(const std::string& placement) const;

private:
    enum class LoadState : uint8_t { None, Loading, Ready };
    enum class Event : uint8_t {
        VideoLoaded,
        VideoLoadFailed,
        VideoStarted,
        VideoEnded,
        VideoPlayFailed,
        VideoClicked,
        VideoReward,
        VideoClosed,
        BannerLoaded,
        BannerLoadFailed,
        BannerImpression,
        BannerRefreshed,
        BannerRefreshFailed,
        BannerClicked,
        BannerCloseTapped,
    };
    struct PendingEvent {
        Event event;
        int64_t firstFrame;  // raised at the start of this frame or a later one
        std::string placement;
        std::string error;
    };
    struct Load {
        LoadState state = LoadState::None;
        double dueAt = 0;          // seconds since start
        int64_t requestFrame = 0;  // answered in a later frame only
        AdExtras extras;
    };
    struct VideoSlot {
        std::string placement;
        Load load;
    };
    struct BannerSlot {
        std::string placement;
        Load load;
        Vector2 size;         // screen pixels, from the extras
        bool wanted = false;  // shown by the app (appears once loaded)
        double nextRefreshAt = 0;
        std::unique_ptr<TestBannerView> view;
    };

    VideoSlot* FindVideo(const std::string& placement);
    const VideoSlot* FindVideo(const std::string& placement) const;
    BannerSlot* FindBanner(const std::string& placement);
    const BannerSlot* FindBanner(const std::string& placement) const;
    BannerSlot& BannerFor(const std::string& placement);
    // Starts a load; one already in flight answers in its time, one already loaded answers
    // in the next frame.
    void Request(Load& load, const AdExtras& extras, Event loaded, const std::string& placement);
    bool Due(const Load& load) const;
    void Appear(BannerSlot& banner);
    void CloseVideo();

    // Requests queue their answer for the next frame; timers firing in BeginFrame, for this one.
    void Queue(Event event, const std::string& placement, std::string error = {});
    void QueueNow(Event event, const std::string& placement, std::string error = {});
    void RaiseDue();
    void Raise(const PendingEvent& e);
    void Log(const std::string& line) const;

    Settings settings_;
    bool forceFailLoads_ = false;
    bool debugLog_ = false;
    bool initialized_ = false;
    std::string appId_;

    std::vector<VideoSlot> videos_;
    std::vector<BannerSlot> banners_;
    std::string showing_;  // placement of the video on screen; empty: none
    double videoEndsAt_ = 0;
    int64_t showFrame_ = 0;
    TestVideoOverlay overlay_;

    std::vector<PendingEvent> pending_;
    std::vector<PendingEvent> raising_;  // kept between frames (no per-frame allocation)
};

}  // namespace engine
