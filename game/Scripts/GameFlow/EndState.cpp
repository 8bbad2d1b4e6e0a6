/*
 * Closes a turn on entry, from stopping the hole to storing its result.
 */
#include "game/Scripts/GameFlow/EndState.h"

#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/Player/PlayerController.h"
#include "game/Scripts/UI/UIManager.h"

namespace game {

void EndState::EnterState() {
    GameFrameWork* framework = GameFrameWork::instance;
    // Without a handler, an object that falls from now on can no longer move the flow to another
    // stage.
    gameFlow->fallGOAction = nullptr;
    // The hole exists once a turn has started, which is the only way here.
    PlayerController* hole = MarchingCube::Instance->playerController;
    hole->StopMove();
    framework->uiManager->ShowUI("GameEndUI", CanvasEnum::canvasThree);
    ArchiveManager& archive = *framework->archiveManager;
    // A score of 0 still earns 1 coin, and 300 earns 4.
    archive.AddCoin(hole->score / 100 + 1);
    archive.AddPlayCount();
    archive.RecordScore(hole->score);
    // Comes last, so one save covers the coins, the play count and the score.
    archive.SaveData2Local();
}

}  // namespace game
