#pragma once
// RewardAD: keeps one rewarded video loaded and runs the caller's action once when the
// advertising SDK grants the reward. The SDK's stand-in comes with engine/ads.
#include <functional>
#include <string>

namespace game {

class RewardAD {
public:
    // Reward action of the video being shown; cleared once it has run.
    std::function<void()> OnReward;
    std::string placementID;

    void loadVideo();
    // Whether a video can be shown now; without an SDK, never.
    bool HasAdReady() const;
    void ShowVideo(std::function<void()> action);
    // SDK event: the reward was granted.
    void onReward();
    // SDK event: the video was closed; the next one starts loading.
    void onAdVideoClosedEvent() { loadVideo(); }
};

}  // namespace game
