#pragma once
// ADManager: starts the advertising SDK and owns its wrappers for the run.
#include <memory>

#include "game/Scripts/Ads/RewardAD.h"

namespace game {

class ADManager {
public:
    std::unique_ptr<RewardAD> rewardAD = std::make_unique<RewardAD>();
};

}  // namespace game
