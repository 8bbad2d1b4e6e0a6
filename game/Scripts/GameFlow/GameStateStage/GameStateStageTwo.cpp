/*
 * Runs the stage played on the flow's second sub-area. Entry installs FallGO as the flow's
 * fallGOAction; swallowed objects then leave the list from SubAreaObjects(1), and the one that
 * empties it moves the flow to stage three.
 */
#include "game/Scripts/GameFlow/GameStateStage/GameStateStageTwo.h"

#include <string>

#include "engine/core/Debug.h"
#include "game/Scripts/CutsceneManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"

namespace game {

void GameStateStageTwo::EnterState() {
    engine::Debug::Log("进入状态二");
    GameFrameWork::instance->cutsceneManager->ToNextVC(nullptr);
    gameFlow->fallGOAction = [this](engine::GameObject* go) { FallGO(go); };
    MarchingCube::Instance->CreateTwoLevelBlockNodeChilds();
    // The debug overlay's shortcut can jump here before any hole exists.
    if (PlayerController* hole = MarchingCube::Instance->playerController)
        hole->bound = gameFlow->CurrAreaData().miniAreaDatas.at(1).playerActivityBound;
}

void GameStateStageTwo::FallGO(engine::GameObject* fallGO) {
    std::vector<engine::GameObject*>* second = gameFlow->SubAreaObjects(1);
    // A false result means the object was not taken off the list, so it is merely hidden and does
    // not count towards the end of the stage.
    if (!GameFlow::RemoveFrom(second, fallGO)) {
        fallGO->SetActive(false);
        return;
    }
    ObjectPool::SetObject(fallGO);
    engine::Debug::Log("二级区域：吞噬游戏物体+" + fallGO->name() + "==还剩" +
                       std::to_string(second->size()) + "个");
    // With two objects listed, the first leaves one and the second triggers the change.
    if (second->empty()) {
        engine::Debug::Log("二级区域物体已全部吞噬");
        gameFlow->ChangeState(GameFlowStateEnum::GameStateStageThree);
    }
}

}  // namespace game
