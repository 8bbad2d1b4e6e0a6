#pragma once
// The five states of the game flow.
#include <cstdint>

namespace game {

enum class GameFlowStateEnum : int32_t {
    StartState = 0,           // home screen, once per run
    GameState = 1,            // turn running, stage one; also where the next area is chosen
    GameStateStageTwo = 2,    // turn running, stage two
    GameStateStageThree = 3,  // turn running, stage three
    EndState = 4,             // turn over, end-of-turn screen
};

// The enumeration name ("StartState", ...).
inline const char* ToString(GameFlowStateEnum state) {
    switch (state) {
        case GameFlowStateEnum::StartState:
            return "StartState";
        case GameFlowStateEnum::GameState:
            return "GameState";
        case GameFlowStateEnum::GameStateStageTwo:
            return "GameStateStageTwo";
        case GameFlowStateEnum::GameStateStageThree:
            return "GameStateStageThree";
        case GameFlowStateEnum::EndState:
            return "EndState";
    }
    return "?";
}

}  // namespace game
