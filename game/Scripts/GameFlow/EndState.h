#pragma once
// The end of a turn: stops the hole, shows the end-of-turn screen, awards score / 100 + 1
// coins and one turn played, and saves.
#include "game/Scripts/GameFlow/BaseState.h"

namespace game {

class EndState : public BaseState {
public:
    explicit EndState(GameFlow* owner) : BaseState(owner, GameFlowStateEnum::EndState) {}
    void EnterState() override;
};

}  // namespace game
