#pragma once
// Stage three of a turn: the hole roams the whole town with a camera that follows it.
#include "engine/core/GameObject.h"
#include "game/Scripts/GameFlow/BaseState.h"

namespace game {

class GameStateStageThree : public BaseState {
public:
    explicit GameStateStageThree(GameFlow* owner)
        : BaseState(owner, GameFlowStateEnum::GameStateStageThree) {}
    void EnterState() override;
    void FallGO(engine::GameObject* fallGO);
};

}  // namespace game
