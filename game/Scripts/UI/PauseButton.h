#pragma once
#include "game/Scripts/UI/UIBase.h"

namespace game {

// PauseButton: the HUD's pause button (type name "PauseButton", with a Button on the same
// object): a tap opens the pause screen.
class PauseButton : public engine::ComponentOf<PauseButton, UIBase> {
public:
    static constexpr const char* kTypeName = "PauseButton";
    void Awake() override;
};

}  // namespace game
