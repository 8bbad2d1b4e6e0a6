#pragma once
// JoystickUI: marks the joystick screen "UI/JoystickUI" (type name "JoystickUI"). The screen's
// template carries the on-screen engine::Joystick; the hole looks it up on the object that
// UIManager::ShowUI returns (GetComponentInChildren<engine::Joystick>()) and reads its
// Horizontal() / Vertical() every frame. No fields.
#include "game/Scripts/UI/UIBase.h"

namespace game {

class JoystickUI : public engine::ComponentOf<JoystickUI, UIBase> {
public:
    static constexpr const char* kTypeName = "JoystickUI";
};

}  // namespace game
