#pragma once
// The six configuration tables; the value is ObjectData::configID and Temp's second argument.
#include <cstdint>

namespace game {

enum class ConfigEnum : int32_t {
    dicBallsConfig = 0,
    dicBuildingsConfig = 1,
    dicNaturesConfig = 2,
    dicPropsConfig = 3,
    dicVehiclesConfig = 4,
    dicAnimalsConfig = 5,
};

}  // namespace game
