/*
 * Runs the cycle of load, show, reward and close for one rewarded-video placement. The constructor
 * requests nothing, so the first loadVideo comes from the caller; after that the closed event asks
 * for the next video. ShowVideo parks the caller's action in OnReward, and the reward event takes
 * it out and runs it.
 */
#include "game/Scripts/Ads/RewardAD.h"

#include "engine/ads/AdSdk.h"

namespace game {

RewardAD::RewardAD(engine::AdSdk& sdk, std::string placementId)
    : placementID(std::move(placementId)), sdk_(sdk) {
    engine::RewardedVideoEvents& e = sdk_.rewardedVideo;
    e.loaded.Add(this, &RewardAD::onAdLoad);
    e.loadFailed.Add(this, &RewardAD::onAdLoadFail);
    e.playbackStarted.Add(this, &RewardAD::onAdVideoStartEvent);
    e.playbackEnded.Add(this, &RewardAD::onAdVideoEndEvent);
    e.playbackFailed.Add(this, &RewardAD::onAdVideoPlayFail);
    e.clicked.Add(this, &RewardAD::onAdClick);
    e.rewardGranted.Add(this, &RewardAD::onReward);
    e.closed.Add(this, &RewardAD::onAdVideoClosedEvent);
}

RewardAD::~RewardAD() {
    engine::RewardedVideoEvents& e = sdk_.rewardedVideo;
    // These mirror the constructor's Add calls one for one; a missing Remove would leave the SDK
    // calling a destroyed object.
    e.loaded.Remove(this, &RewardAD::onAdLoad);
    e.loadFailed.Remove(this, &RewardAD::onAdLoadFail);
    e.playbackStarted.Remove(this, &RewardAD::onAdVideoStartEvent);
    e.playbackEnded.Remove(this, &RewardAD::onAdVideoEndEvent);
    e.playbackFailed.Remove(this, &RewardAD::onAdVideoPlayFail);
    e.clicked.Remove(this, &RewardAD::onAdClick);
    e.rewardGranted.Remove(this, &RewardAD::onReward);
    e.closed.Remove(this, &RewardAD::onAdVideoClosedEvent);
}

void RewardAD::loadVideo() {
    sdk_.LoadRewardedVideo(placementID,
                           {{"UserId", "test_user_id"}, {"UserExtraData", "test_user_extra_data"}});
}

bool RewardAD::HasAdReady() const {
    return sdk_.IsRewardedVideoReady(placementID);
}

void RewardAD::ShowVideo(std::function<void()> action) {
    // Stored before the SDK call, so a reward raised inside ShowRewardedVideo would already find
    // its action. A second ShowVideo before the reward replaces the first action, which then does
    // not run.
    OnReward = std::move(action);
    sdk_.ShowRewardedVideo(placementID);
}

void RewardAD::onReward(const std::string&) {
    // Taken out before it runs: the action runs once, and an action that shows the next
    // video (setting a new OnReward) keeps that one for its own reward.
    std::function<void()> action = std::move(OnReward);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; a second
    // reward event then finds nothing to run.
    OnReward = nullptr;
    if (action) action();
}

void RewardAD::onAdVideoClosedEvent(const std::string&) {
    loadVideo();
}

// Load and playback failures are not retried: the next close requests a video again.
void RewardAD::onAdLoad(const std::string&) {}
void RewardAD::onAdLoadFail(const std::string&, const std::string&) {}
void RewardAD::onAdVideoStartEvent(const std::string&) {}
void RewardAD::onAdVideoEndEvent(const std::string&) {}
void RewardAD::onAdVideoPlayFail(const std::string&, const std::string&) {}
void RewardAD::onAdClick(const std::string&) {}

}  // namespace game
