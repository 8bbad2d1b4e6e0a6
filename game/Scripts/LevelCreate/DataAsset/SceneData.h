#pragma once
// The whole town: ground cells, the buildings and props that stand everywhere, the play
// areas, and the hole's rectangle in stage three.
#include <vector>

#include "game/Scripts/LevelCreate/DataAsset/AreaData.h"
#include "game/Scripts/LevelCreate/DataAsset/LevelMapData.h"
#include "game/Scripts/LevelCreate/DataAsset/ObjectData.h"

namespace game {

struct SceneData {
    // Every ground cell, in the order the ground builder creates them.
    std::vector<LevelMapData> blockNode;
    std::vector<ObjectData> buildingsData;
    std::vector<ObjectData> propsData;
    // An area is referred to everywhere by its index here.
    std::vector<AreaData> areasData;
    // (min x, min z, max x, max z), as MiniAreaData::playerActivityBound.
    engine::Vector4 playerFreeMoveRange;

    SceneData() = default;
    SceneData(std::vector<LevelMapData> blockNode, std::vector<ObjectData> buildingsData,
              std::vector<ObjectData> propsData, std::vector<AreaData> areasData,
              engine::Vector4 playerFreeMoveRange)
        : blockNode(std::move(blockNode)),
          buildingsData(std::move(buildingsData)),
          propsData(std::move(propsData)),
          areasData(std::move(areasData)),
          playerFreeMoveRange(playerFreeMoveRange) {}
};

ENGINE_JSON_RECORD_DECLARE(SceneData)

}  // namespace game
