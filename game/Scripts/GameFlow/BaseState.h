#pragma once
// BaseState: a state of the game flow. The flow owns one object per GameFlowStateEnum value
// for the whole run; ChangeState calls ExitState on the old one and EnterState on the new.
#include "game/Scripts/GameFlow/GameFlowStateEnum.h"

namespace game {

class GameFlow;

class BaseState {
public:
    GameFlow* gameFlow;  // the owner; outlives the state
    GameFlowStateEnum state;

    BaseState(GameFlow* owner, GameFlowStateEnum value) : gameFlow(owner), state(value) {}
    virtual ~BaseState() = default;
    virtual void EnterState() {}
    virtual void ExitState() {}
};

}  // namespace game
