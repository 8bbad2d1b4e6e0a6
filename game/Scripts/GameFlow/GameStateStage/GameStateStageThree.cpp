/*
 * Sets up the free-roaming stage on entry, then hides whatever is swallowed through the flow's
 * fallGOAction. No count is kept here, so swallowing does not end the stage.
 */
#include "game/Scripts/GameFlow/GameStateStage/GameStateStageThree.h"

#include "engine/core/Debug.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/Player/PlayerController.h"

namespace game {

void GameStateStageThree::EnterState() {
    GameFrameWork* framework = GameFrameWork::instance;
    PlayerController* hole = MarchingCube::Instance->playerController;
    // Distance is fixed from the radius at entry: radius 2 gives 10.
    if (hole) framework->SetMoveDis(hole->radius * 5);
    framework->SetMovePriority(20);
    gameFlow->fallGOAction = [this](engine::GameObject* go) { FallGO(go); };
    if (hole) hole->bound = gameFlow->sceneDataSO->sceneData.playerFreeMoveRange;
}

void GameStateStageThree::FallGO(engine::GameObject* fallGO) {
    engine::Debug::Log(fallGO->name());
    fallGO->SetActive(false);
}

}  // namespace game
