/*
 * Registers the joystick screen as a component, with no behaviour added.
 */
#include "game/Scripts/UI/JoystickUI.h"

#include "engine/resources/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(JoystickUI)

}  // namespace game
