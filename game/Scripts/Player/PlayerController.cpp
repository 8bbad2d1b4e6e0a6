#include "game/Scripts/Player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Joystick.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/UI/UIManager.h"

namespace game {

namespace {
// Seconds the radius takes to reach a new target.
constexpr float kRadiusGrowSeconds = 0.2f;
// Radius of a freshly placed hole, before its first routine grows it.
constexpr float kNewTurnRadius = 0.1f;
const engine::Vector3 kParkedPosition(100000, 100000, 100000);
}  // namespace

float PlayerController::Cure_ScoreToRadius(int32_t score, float originCircleRadius) {
    float scaled = static_cast<float>(score + 100) * 0.01f;
    float log2 = static_cast<float>(std::log2(static_cast<double>(scaled)));
    return 2 * log2 + originCircleRadius;
}

float PlayerController::Cure_RadiusToMoveSpeed(float radius, float originMoveSpeed) {
    return 5.0f * std::log10(radius + 1.0f) - 0.4f + originMoveSpeed;
}

engine::Joystick* PlayerController::FindJoystick(engine::GameObject* screen) {
    return screen ? screen->GetComponentInChildren<engine::Joystick>() : nullptr;
}

float PlayerController::ScoreToRadius(int32_t s) const {
    return Cure_ScoreToRadius(
        s, GameFrameWork::instance->archiveManager->playerData.originCircleRadius);
}

float PlayerController::RadiusToMoveSpeed(float r) const {
    return Cure_RadiusToMoveSpeed(
        r, GameFrameWork::instance->archiveManager->playerData.originMoveSpeed);
}

void PlayerController::NewTurn() {
    GameFrameWork* framework = GameFrameWork::instance;
    engine::GameObject* screen = framework->uiManager->ShowUI("JoystickUI", CanvasEnum::canvasTwo);
    JoystickUIGO = screen;
    joystick = FindJoystick(screen);
    canMove = true;
    const AreaData& area = framework->gameFlow->CurrAreaData();
    transform()->SetPosition(area.initPos);
    pos = area.initPos;
    bound = area.miniAreaDatas.at(0).playerActivityBound;
    radius = kNewTurnRadius;
    radiusRoutine = StartRoutine(LerpRadius());
}

void PlayerController::AddRadius(int32_t value) {
    if (radiusRoutine) {
        StopRoutine(radiusRoutine);
        radiusRoutine = {};
    }
    score += value;
    // The distance follows the radius reached so far, not the new target.
    GameFrameWork::instance->SetMoveDis(radius * 5);
    radiusRoutine = StartRoutine(LerpRadius());
    ScoreChangeAction.Invoke(score);
}

void PlayerController::GameEnd() {
    score = 0;
    radius = 0;
    SetScale();
    transform()->SetPosition(kParkedPosition);
    // The screen goes at the end of the frame; the hole stops reading it now.
    engine::Destroy(JoystickUIGO.Get());
    JoystickUIGO = nullptr;
    joystick = nullptr;
    // Far from every cell and of radius 0: the last rebuild leaves the ground without a hole.
    MarchingCube* ground = MarchingCube::Instance;
    ground->startPlay = false;
    ground->Do();
}

void PlayerController::Update() {
    if (engine::Joystick* stick = joystick.Get()) {
        vertical = stick->Vertical();
        horizontal = stick->Horizontal();
    }
    if (!canMove || (horizontal == 0 && vertical == 0)) return;
    moveDir = engine::Vector3(horizontal, 0, vertical);
    if (bound != engine::Vector4::Zero()) PlayerMoveDir(moveDir);
    // A deflection shorter than 1 moves proportionally slower; a longer one at full speed.
    float deflection = std::min(1.0f, moveDir.Magnitude());
    pos += moveDir.Normalized() * moveSpeed * engine::Time::DeltaTime() * deflection;
}

void PlayerController::LateUpdate() {
    transform()->SetPosition(pos);
}

void PlayerController::PlayerMoveDir(engine::Vector3& dir) const {
    engine::Vector3 p = transform()->position();
    if (p.x <= bound.x) {
        if (dir.x < 0) dir.x = 0;
    } else if (p.x >= bound.z) {
        if (dir.x > 0) dir.x = 0;
    }
    if (p.z <= bound.y) {
        if (dir.z < 0) dir.z = 0;
    } else if (p.z >= bound.w) {
        if (dir.z > 0) dir.z = 0;
    }
}

engine::Routine PlayerController::LerpRadius() {
    targetRadius = ScoreToRadius(score);
    // This routine's own rate; radius and targetRadius are shared with any other radius
    // routine still running and are read afresh on every step.
    const float speed = (targetRadius - radius) / kRadiusGrowSeconds;
    do {
        radius += speed * engine::Time::DeltaTime();
        SetScale();
        co_await engine::NextFrame{};
    } while (radius <= targetRadius);
    radius = targetRadius;
    SetScale();
    moveSpeed = RadiusToMoveSpeed(radius);
}

void PlayerController::SetScale() {
    const float across = 2 * radius + 0.01f;
    transform()->SetLocalScale(engine::Vector3(across, 0.01f, across));
}

ENGINE_REGISTER_COMPONENT(PlayerController)

}  // namespace game
