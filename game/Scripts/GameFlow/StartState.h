#pragma once
// The home screen, entered once per run when the framework starts: creates the ground
// manager, shows the main menu and the scrolling preview, switches the clouds off.
#include "game/Scripts/GameFlow/BaseState.h"

namespace game {

class StartState : public BaseState {
public:
    explicit StartState(GameFlow* owner) : BaseState(owner, GameFlowStateEnum::StartState) {}
    void EnterState() override;
};

}  // namespace game
