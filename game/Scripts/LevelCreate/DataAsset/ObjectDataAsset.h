#pragma once
// A list of placements as an asset of its own; authoring only, the game loads none.
#include <vector>

#include "game/Scripts/LevelCreate/DataAsset/ObjectData.h"

namespace game {

struct ObjectDataAsset {
    std::vector<ObjectData> objectDatas;
};

ENGINE_JSON_RECORD_DECLARE(ObjectDataAsset)

}  // namespace game
