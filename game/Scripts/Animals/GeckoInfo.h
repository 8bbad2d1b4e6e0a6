#pragma once
// GeckoInfo: where one gecko of a spawn set appears (world position) and how it is turned.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

struct GeckoInfo {
    engine::Vector3 pos;
    engine::Quaternion rotate;

    GeckoInfo(engine::Vector3 pos, engine::Quaternion rotate) : pos(pos), rotate(rotate) {}
};

}  // namespace game
