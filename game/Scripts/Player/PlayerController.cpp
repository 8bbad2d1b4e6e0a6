#include "game/Scripts/Player/PlayerController.h"

#include "engine/resources/ComponentRegistry.h"

namespace game {

void PlayerController::GameEnd() {
    score = 0;
    radius = 0;
}

ENGINE_REGISTER_COMPONENT(PlayerController)

}  // namespace game
