#pragma once
// AdSdk: the advertising SDK as the game sees it — rewarded videos and banners, each
// addressed by a placement id of the app's advertising account.
//
// The SDK answers every request later, through its events: a load returns at once and
// `loaded` (or `loadFailed`) comes in a later frame; a show raises `playbackStarted` and,
// when the video has been watched, `playbackEnded`, `rewardGranted` and `closed`. Events
// are raised on the main thread from the frame loop, never from inside the call that
// asked for them, so a handler may call the SDK again (load the next video on `closed`).
//
//   AdSdk& sdk = *AdSdk::Current();
//   sdk.rewardedVideo.closed.Add(this, &MyAds::OnClosed);   // remove in the destructor
//   sdk.LoadRewardedVideo("b1234567890abc", {{"UserId", "u"}});
//
// Events carry the placement id (transient: copy it to keep it) and, for failures, a
// human-readable error text. The SDK of a run is an App module (Current()); it outlives
// every scene object, so listeners must unsubscribe when they go. Main thread only.
#include <map>
#include <string>

#include "engine/core/Hook.h"

namespace engine {

// Extra key/value pairs of a load request (user ids, banner size, ...).
using AdExtras = std::map<std::string, std::string>;

enum class BannerPosition : uint8_t { Bottom };

struct RewardedVideoEvents {
    Hook<const std::string&> loaded;
    Hook<const std::string&, const std::string&> loadFailed;  // placement, error
    Hook<const std::string&> playbackStarted;
    Hook<const std::string&> playbackEnded;
    Hook<const std::string&, const std::string&> playbackFailed;  // placement, error
    Hook<const std::string&> clicked;
    Hook<const std::string&> rewardGranted;
    Hook<const std::string&> closed;
};

struct BannerEvents {
    Hook<const std::string&> loaded;
    Hook<const std::string&, const std::string&> loadFailed;  // placement, error
    Hook<const std::string&> impression;
    Hook<const std::string&> autoRefreshed;
    Hook<const std::string&, const std::string&> autoRefreshFailed;  // placement, error
    Hook<const std::string&> clicked;
    Hook<const std::string&> closeButtonTapped;
};

class AdSdk {
public:
    // Banner load extras. Size: "<width>x<height>" in screen pixels, e.g. "720x100".
    static constexpr const char* kBannerSizeKey = "banner_size";
    // Width in screen pixels for inline adaptive banners, e.g. "720".
    static constexpr const char* kInlineAdaptiveWidthKey = "inline_adaptive_width";
    // One of the orientation values below (CurrentOrientation()).
    static constexpr const char* kInlineAdaptiveOrientationKey = "inline_adaptive_orientation";
    static constexpr const char* kOrientationPortrait = "portrait";
    static constexpr const char* kOrientationLandscape = "landscape";

    // The SDK of the current App; nullptr without an App.
    static AdSdk* Current();

    virtual ~AdSdk() = default;

    // The SDK's own diagnostics (written to the engine's debug log while that is on).
    virtual void SetDebugLog(bool on) = 0;
    // Once, before any load: the app's id and key from its advertising account.
    virtual void Init(const std::string& appId, const std::string& appKey) = 0;

    // Rewarded videos. Show only what IsRewardedVideoReady reports; showing anything else
    // raises playbackFailed. A shown video is used up: load the next one (on `closed`).
    virtual void LoadRewardedVideo(const std::string& placement, const AdExtras& extras) = 0;
    virtual bool IsRewardedVideoReady(const std::string& placement) const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    // Banners. A banner shown before it has loaded appears once it has.
    virtual void LoadBanner(const std::string& placement, const AdExtras& extras) = 0;
    virtual void ShowBanner(const std::string& placement, BannerPosition position) = 0;
    virtual void HideBanner(const std::string& placement) = 0;
    // Shows a hidden banner again where it was last shown.
    virtual void ReshowBanner(const std::string& placement) = 0;

    // The screen's orientation as the SDK names it (kOrientationPortrait / Landscape).
    virtual const char* CurrentOrientation() const = 0;

    RewardedVideoEvents rewardedVideo;
    BannerEvents banner;
};

}  // namespace engine
