/*
 * Tells which phase of play the game is in and builds a frame profiler around that answer.
 * CurrentPhase goes by the game flow's state and, where that state spans several phases, by the
 * ground and the loading mask. MakeGameProfiler hands it over as a callback, next to one that
 * reads draw calls.
 */
#include "GameProfile.h"

#include "engine/render/RenderModule.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/UI/LoadingUI.h"
#include "game/Scripts/UI/UIManager.h"

namespace game {

GamePhase CurrentPhase() {
    GameFrameWork* framework = GameFrameWork::instance;
    GameFlow* flow = framework ? framework->gameFlow.get() : nullptr;
    if (!flow || !flow->currState) return GamePhase::Home;
    switch (flow->currState->state) {
        case GameFlowStateEnum::StartState:
            return GamePhase::Home;
        case GameFlowStateEnum::GameStateStageTwo:
            return GamePhase::StageTwo;
        case GameFlowStateEnum::GameStateStageThree:
            return GamePhase::StageThree;
        case GameFlowStateEnum::EndState:
            return GamePhase::EndScreen;
        case GameFlowStateEnum::GameState:
            break;
    }
    // GameState alone covers three phases. A ground in play decides first; then a mask that exists
    // but is not open means Loading, and no mask at all means Map.
    MarchingCube* ground = MarchingCube::Instance;
    if (ground && ground->startPlay) return GamePhase::StageOne;
    const LoadingUI* mask = framework->uiManager ? framework->uiManager->loadingUI : nullptr;
    return mask && !mask->IsOpen() ? GamePhase::Loading : GamePhase::Map;
}

const char* ToString(GamePhase phase) {
    switch (phase) {
        case GamePhase::Home:
            return "home";
        case GamePhase::Loading:
            return "loading";
        case GamePhase::Map:
            return "map";
        case GamePhase::StageOne:
            return "stageOne";
        case GamePhase::StageTwo:
            return "stageTwo";
        case GamePhase::StageThree:
            return "stageThree";
        case GamePhase::EndScreen:
            return "endScreen";
        case GamePhase::Count:
            break;
    }
    return "?";
}

std::unique_ptr<engine::FrameProfiler> MakeGameProfiler() {
    std::vector<std::string> names;
    // Adds the names in enum order, so a phase's number is also its name's index: StageTwo is 4,
    // and names[4] is "stageTwo".
    for (int i = 0; i < static_cast<int>(GamePhase::Count); ++i)
        names.emplace_back(ToString(static_cast<GamePhase>(i)));
    engine::RenderModule* renderer = engine::RenderModule::Current();
    return std::make_unique<engine::FrameProfiler>(
        std::move(names), [] { return static_cast<int>(CurrentPhase()); },
        [renderer] {
            return renderer && renderer->drewLastFrame() ? renderer->stats().drawCalls : -1;
        });
}

}  // namespace game
