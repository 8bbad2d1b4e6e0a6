#include "game/Scripts/Player/PlayerController.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/Scripts/MC/MarchingCube.h"

namespace game {

void PlayerController::GameEnd() {
    score = 0;
    radius = 0;
    SetScale();
    // Far from every cell and of radius 0: the last rebuild leaves the ground without a hole.
    transform()->SetPosition(engine::Vector3(100000, 100000, 100000));
    MarchingCube* ground = MarchingCube::Instance;
    ground->startPlay = false;
    ground->Do();
}

void PlayerController::SetScale() {
    const float across = 2 * radius + 0.01f;
    transform()->SetLocalScale(engine::Vector3(across, 0.01f, across));
}

ENGINE_REGISTER_COMPONENT(PlayerController)

}  // namespace game
