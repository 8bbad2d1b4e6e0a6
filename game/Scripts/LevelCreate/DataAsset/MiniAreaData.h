#pragma once
// One sub-area of a play area: the objects to swallow there and the hole's rectangle.
#include <vector>

#include "engine/math/Vector4.h"
#include "game/Scripts/LevelCreate/DataAsset/ObjectData.h"

namespace game {

struct MiniAreaData {
    std::vector<ObjectData> objectDatas;
    // (min x, min z, max x, max z) in world units; all zero: no limit.
    engine::Vector4 playerActivityBound;
};

ENGINE_JSON_RECORD_DECLARE(MiniAreaData)

}  // namespace game
