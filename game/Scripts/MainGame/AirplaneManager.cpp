/*
 * Times the airplanes of a turn and keeps track of those in flight. Each FixedStep asks
 * PlayedStage whether a turn is running, counts untilNext_ down and, when it is due and there is
 * room, takes an airplane from the pool. GameEnd returns the rest and resets the turn flag, which
 * makes the next played step begin with the first delay again.
 */
#include "game/Scripts/MainGame/AirplaneManager.h"

#include <algorithm>

#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/MainGame/Airplane.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"

namespace game {

namespace {
// The stage being played, or the start state when no turn is played.
GameFlowStateEnum PlayedStage() {
    GameFrameWork* framework = GameFrameWork::instance;
    if (!framework || !framework->gameFlow || !framework->gameFlow->currState)
        return GameFlowStateEnum::StartState;
    const GameFlowStateEnum state = framework->gameFlow->currState->state;
    PlayerController* hole =
        MarchingCube::Instance ? MarchingCube::Instance->playerController : nullptr;
    const bool stage = state == GameFlowStateEnum::GameState ||
                       state == GameFlowStateEnum::GameStateStageTwo ||
                       state == GameFlowStateEnum::GameStateStageThree;
    // StartState doubles as "no turn", also while the hole cannot move.
    return stage && hole && hole->canMove ? state : GameFlowStateEnum::StartState;
}
}  // namespace

void AirplaneManager::Prune() {
    std::erase_if(flying_, [](const engine::Ref<engine::GameObject>& go) {
        // An airplane that went back to the pool by itself is recognised by being inactive.
        return !go || !go->activeSelf() || go->IsDestroying();
    });
}

int AirplaneManager::Aloft() const {
    return static_cast<int>(std::count_if(flying_.begin(), flying_.end(), [](const auto& go) {
        return go && go->activeSelf() && !go->IsDestroying();
    }));
}

void AirplaneManager::FixedStep(float seconds) {
    const GameFlowStateEnum stage = PlayedStage();
    // The countdown merely pauses here; turnRunning_ stays set until GameEnd.
    if (stage == GameFlowStateEnum::StartState) return;
    if (!turnRunning_) {
        turnRunning_ = true;
        untilNext_ = firstDelaySeconds;
    }
    const Rate& rate = stage == GameFlowStateEnum::GameStateStageThree ? stageThree : early;
    // The cap shortens a wait begun at a slower rate: with 15 seconds left when stage three
    // starts, the count goes on from 7.
    untilNext_ = std::min(untilNext_, rate.intervalSeconds) - seconds;
    if (untilNext_ > 0) return;
    Prune();
    if (static_cast<int>(flying_.size()) >= rate.maxAloft) return;  // due again next step
    flying_.emplace_back(ObjectPool::GetObject(Airplane::kModel, Airplane::kKey));
    ++sent_;
    untilNext_ = rate.intervalSeconds;
}

void AirplaneManager::GameEnd() {
    Prune();
    // Pruned first, so that no airplane already back in the pool is returned twice.
    for (const auto& go : flying_) ObjectPool::SetObject(go.Get());
    flying_.clear();
    turnRunning_ = false;
}

}  // namespace game
