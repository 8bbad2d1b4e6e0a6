/*
 * Gathers a run's figures from the game's managers and scene objects into one JSON object.
 * Managers and objects may be absent, and their keys are then still written, with null or 0, so a
 * reader finds the same keys after any run.
 */
#include "GameSummary.h"

#include <nlohmann/json.hpp>

#include "game/Scripts/Animals/AnimalManager.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/MainGame/BottomInspector.h"
#include "game/Scripts/MainGame/Water.h"
#include "game/Scripts/Player/PlayerController.h"

namespace game {

void FillSummary(nlohmann::json& summary) {
    GameFrameWork* framework = GameFrameWork::instance;
    // Borrowed pointers, used only during this call; the framework keeps ownership.
    GameFlow* flow = framework ? framework->gameFlow.get() : nullptr;
    ArchiveManager* archive = framework ? framework->archiveManager.get() : nullptr;
    if (flow && flow->currState)
        summary["state"] = ToString(flow->currState->state);
    else
        summary["state"] = nullptr;
    // The score is reached through the ground, so it reads 0 while no ground exists.
    PlayerController* hole =
        MarchingCube::Instance ? MarchingCube::Instance->playerController : nullptr;
    summary["score"] = hole ? hole->score : 0;
    summary["coins"] = archive ? archive->archiveData.coins : 0;
    summary["playCount"] = archive ? archive->archiveData.playCount : 0;
    // Found by object name: if the scene's object is renamed, "swallowed" reads 0.
    engine::GameObject* detector = engine::GameObject::Find("BottomInspector");
    BottomInspector* inspector = detector ? detector->GetComponent<BottomInspector>() : nullptr;
    summary["swallowed"] = inspector ? inspector->swallowedCount : 0;
    summary["lakesDrained"] = Water::LakesDrained();
    summary["animals"] =
        framework && framework->animalManager ? framework->animalManager->AliveCount() : 0;
    summary["pool"] = MarchingCube::Instance ? MarchingCube::Instance->blockNodePool.Count() : 0;
}

}  // namespace game
