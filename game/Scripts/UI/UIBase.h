#pragma once
// UIBase: the common base of the screens' behaviours (MainUI, JoystickUI, LoadingUI,
// GameUI, PressForBeginGameUI, ...). It adds nothing to Behaviour; it marks a behaviour as
// the one that runs a screen made from a template under "UI/".
//
// A screen derives through ComponentOf so that it gets its type name and Clone:
//   class MainUI : public engine::ComponentOf<MainUI, UIBase> { ... };
#include "engine/core/Behaviour.h"

namespace game {

class UIBase : public engine::Behaviour {
public:
    using engine::Behaviour::Behaviour;
};

}  // namespace game
