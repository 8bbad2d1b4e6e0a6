#pragma once
// ADManager: starts the advertising SDK and owns its wrappers for the run. The account's
// identifiers come from the settings resource (AdSettings); a missing or malformed one is
// a ResourceError at construction. With the local stand-in SDK, the settings' "localSdk"
// section configures it (load delay, video length, failing loads).
#include <memory>

#include "game/Scripts/Ads/AdSettings.h"
#include "game/Scripts/Ads/BannerAD.h"
#include "game/Scripts/Ads/RewardAD.h"

namespace engine {
class AdSdk;
}

namespace game {

class ADManager {
public:
    std::unique_ptr<RewardAD> rewardAD;
    std::unique_ptr<BannerAD> bannerAD;

    // The current App's SDK, with the settings of AdSettings::kResourcePath.
    ADManager();
    // The SDK must outlive the manager.
    ADManager(engine::AdSdk& sdk, const AdSettings& settings);
    ~ADManager();
    ADManager(const ADManager&) = delete;
    ADManager& operator=(const ADManager&) = delete;
};

}  // namespace game
