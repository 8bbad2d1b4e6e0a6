#pragma once
// Data asset "LevelMap/SceneOne_SceneDatas": the town. Loaded once through
// ObjectPool::GetDataAsset and shared read-only.
#include "game/Scripts/LevelCreate/DataAsset/SceneData.h"

namespace game {

struct SceneDataAsset {
    SceneData sceneData;
};

ENGINE_JSON_RECORD_DECLARE(SceneDataAsset)

}  // namespace game
