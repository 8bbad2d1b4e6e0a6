#pragma once
// One play area: its sub-areas in play order, the hole's start and the map tag's label.
#include <string>
#include <vector>

#include "game/Scripts/LevelCreate/DataAsset/MiniAreaData.h"

namespace game {

struct AreaData {
    std::vector<MiniAreaData> miniAreaDatas;
    // The hole's start position, and the point the area's map tag is anchored to.
    engine::Vector3 initPos;
    std::string areaName;
};

ENGINE_JSON_RECORD_DECLARE(AreaData)

}  // namespace game
