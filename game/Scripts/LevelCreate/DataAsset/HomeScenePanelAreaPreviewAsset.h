#pragma once
// Data asset "LevelMap/ObjectDatas_SceneOne_Preview": the panel areas of the home preview.
#include <vector>

#include "game/Scripts/LevelCreate/DataAsset/HomeScenePanelArea.h"

namespace game {

struct HomeScenePanelAreaPreviewAsset {
    std::vector<HomeScenePanelArea> homeScenePanelAreas;
};

ENGINE_JSON_RECORD_DECLARE(HomeScenePanelAreaPreviewAsset)

}  // namespace game
