#include "GameSummary.h"

#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"

namespace game {

void FillSummary(nlohmann::json& summary) {
    GameFrameWork* framework = GameFrameWork::instance;
    GameFlow* flow = framework ? framework->gameFlow.get() : nullptr;
    ArchiveManager* archive = framework ? framework->archiveManager.get() : nullptr;
    if (flow && flow->currState)
        summary["state"] = ToString(flow->currState->state);
    else
        summary["state"] = nullptr;
    summary["score"] = 0;
    summary["coins"] = archive ? archive->archiveData.coins : 0;
    summary["playCount"] = archive ? archive->archiveData.playCount : 0;
    summary["swallowed"] = 0;
    summary["pool"] = 0;
}

}  // namespace game
