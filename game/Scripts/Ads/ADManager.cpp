/*
 * Sets up the advertising SDK from the settings, then builds the rewarded-video and banner
 * wrappers on the same SDK once it has been initialised.
 */
#include "game/Scripts/Ads/ADManager.h"

#include <stdexcept>

#include "engine/ads/AdSdk.h"
#include "engine/ads/LocalAdSdk.h"

namespace game {
namespace {

engine::AdSdk& CurrentSdk() {
    engine::AdSdk* sdk = engine::AdSdk::Current();
    if (!sdk) throw std::logic_error("ADManager: no advertising SDK (it is a module of the App)");
    return *sdk;
}

}  // namespace

ADManager::ADManager() : ADManager(CurrentSdk(), AdSettings::Load()) {}

ADManager::ADManager(engine::AdSdk& sdk, const AdSettings& settings) {
    // Done before Init and before a wrapper can request a load; with another SDK class the cast
    // gives null and localSdk is ignored.
    if (auto* local = dynamic_cast<engine::LocalAdSdk*>(&sdk)) local->Configure(settings.localSdk);
    sdk.SetDebugLog(true);
    sdk.Init(settings.appId, settings.appKey);
    rewardAD = std::make_unique<RewardAD>(sdk, settings.rewardedVideoPlacementId);
    bannerAD = std::make_unique<BannerAD>(sdk, settings.bannerPlacementId);
}

ADManager::~ADManager() = default;

}  // namespace game
