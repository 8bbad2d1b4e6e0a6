// The JSON mappings of the records declared in this folder's headers.
#include "game/Scripts/LevelCreate/DataAsset/AreaData.h"
#include "game/Scripts/LevelCreate/DataAsset/HomeScenePanelArea.h"
#include "game/Scripts/LevelCreate/DataAsset/HomeScenePanelAreaPreviewAsset.h"
#include "game/Scripts/LevelCreate/DataAsset/LevelMapData.h"
#include "game/Scripts/LevelCreate/DataAsset/MiniAreaData.h"
#include "game/Scripts/LevelCreate/DataAsset/ObjectData.h"
#include "game/Scripts/LevelCreate/DataAsset/ObjectDataAsset.h"
#include "game/Scripts/LevelCreate/DataAsset/SceneData.h"
#include "game/Scripts/LevelCreate/DataAsset/SceneDataAsset.h"

#include "engine/resources/JsonMath.h"
#include "engine/resources/JsonRecord.h"

namespace game {

// The lists name struct members, so renaming or removing a member in its header means changing its
// entry here too; at present each list covers all the fields of its struct. The records nest from
// SceneDataAsset through SceneData, AreaData and MiniAreaData down to ObjectData. The order here
// need not follow that nesting, because the headers included above already declare the mappings.
ENGINE_JSON_RECORD(AreaData, miniAreaDatas, initPos, areaName)
ENGINE_JSON_RECORD(HomeScenePanelArea, levelMapDatas)
ENGINE_JSON_RECORD(HomeScenePanelAreaPreviewAsset, homeScenePanelAreas)
ENGINE_JSON_RECORD(LevelMapData, pos, size, uvOffset, rotate, layer, firstPlayAreaIndex)
ENGINE_JSON_RECORD(MiniAreaData, objectDatas, playerActivityBound)
ENGINE_JSON_RECORD(ObjectData, id, configID, position, rotation, scale)
ENGINE_JSON_RECORD(ObjectDataAsset, objectDatas)
ENGINE_JSON_RECORD(SceneData, blockNode, buildingsData, propsData, areasData, playerFreeMoveRange)
ENGINE_JSON_RECORD(SceneDataAsset, sceneData)

}  // namespace game
