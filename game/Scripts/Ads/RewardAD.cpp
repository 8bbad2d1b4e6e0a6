#include "game/Scripts/Ads/RewardAD.h"

namespace game {

// The load and show requests go to the advertising SDK once it exists in the engine.
void RewardAD::loadVideo() {}

bool RewardAD::HasAdReady() const {
    return false;
}

void RewardAD::ShowVideo(std::function<void()> action) {
    OnReward = std::move(action);
}

void RewardAD::onReward() {
    if (OnReward) {
        auto action = OnReward;  // the action may replace OnReward while it runs
        action();
    }
    OnReward = nullptr;
}

}  // namespace game
