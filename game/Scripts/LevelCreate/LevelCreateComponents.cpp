// Registers the level editor's marker behaviours, which have no source of their own.
#include "engine/resources/ComponentRegistry.h"
#include "game/Scripts/LevelCreate/EditorObject.h"
#include "game/Scripts/LevelCreate/HomeScenePanelCreator.h"
#include "game/Scripts/LevelCreate/LevelCreater.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EditorObject)
ENGINE_REGISTER_COMPONENT(LevelCreater)
ENGINE_REGISTER_COMPONENT(HomeScenePanelCreator)

}  // namespace game
