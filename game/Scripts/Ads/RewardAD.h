#pragma once
// RewardAD: keeps one rewarded video of its placement loaded, reports whether it can be
// shown, shows it and runs the caller's action once when the SDK grants the reward. A
// video is requested again after every close, watched to the end or dismissed.
//
// The handlers below are subscribed to the SDK's rewarded-video events for the wrapper's
// lifetime; the SDK (an App module) must outlive it. Main thread only: the SDK raises its
// events there, and the reward action runs inside the reward event.
#include <functional>
#include <string>

namespace engine {
class AdSdk;
}

namespace game {

class RewardAD {
public:
    // Reward action of the video being shown; empty when none. Kept by a video that fails
    // to play until the next ShowVideo replaces it.
    std::function<void()> OnReward;
    std::string placementID;

    RewardAD(engine::AdSdk& sdk, std::string placementId);
    ~RewardAD();
    RewardAD(const RewardAD&) = delete;
    RewardAD& operator=(const RewardAD&) = delete;

    void loadVideo();
    // Whether a video of the placement can be shown now.
    bool HasAdReady() const;
    // Sets the reward action, then shows the video. Does not check readiness: offer the
    // video only while HasAdReady() is true.
    void ShowVideo(std::function<void()> action);

    // SDK events, subscribed in this order. The placement and error texts are the SDK's.
    void onAdLoad(const std::string& placementId);
    void onAdLoadFail(const std::string& placementId, const std::string& error);
    void onAdVideoStartEvent(const std::string& placementId);
    void onAdVideoEndEvent(const std::string& placementId);
    void onAdVideoPlayFail(const std::string& placementId, const std::string& error);
    void onAdClick(const std::string& placementId);
    // The reward was granted: runs the reward action, at most once per ShowVideo.
    void onReward(const std::string& placementId = {});
    // The video was closed: the next one starts loading.
    void onAdVideoClosedEvent(const std::string& placementId = {});

private:
    engine::AdSdk& sdk_;
};

}  // namespace game
