#pragma once
// One strip of the home-screen preview, laid out like the town's cells (only pos, uvOffset,
// rotate and layer are read).
#include <vector>

#include "game/Scripts/LevelCreate/DataAsset/LevelMapData.h"

namespace game {

struct HomeScenePanelArea {
    std::vector<LevelMapData> levelMapDatas;
};

ENGINE_JSON_RECORD_DECLARE(HomeScenePanelArea)

}  // namespace game
