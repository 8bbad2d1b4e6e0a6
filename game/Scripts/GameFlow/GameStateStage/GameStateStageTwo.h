#pragma once
// Stage two of a turn: the second sub-area opens, the camera rig moves to its next view and
// the ground refines its second level.
#include "engine/core/GameObject.h"
#include "game/Scripts/GameFlow/BaseState.h"

namespace game {

class GameStateStageTwo : public BaseState {
public:
    explicit GameStateStageTwo(GameFlow* owner)
        : BaseState(owner, GameFlowStateEnum::GameStateStageTwo) {}
    void EnterState() override;
    void FallGO(engine::GameObject* fallGO);
};

}  // namespace game
