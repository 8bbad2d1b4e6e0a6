#include "game/Scripts/MainGame/Water.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/Feel/SoundManager.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/Player/PlayerController.h"

namespace game {

namespace {

using engine::Vector3;

// A float as the log shows it: the shortest text that reads back the same value.
std::string Text(float v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

bool IsHole(const engine::Collider* other) {
    return other && other->CompareTag("Player");
}

}  // namespace

std::vector<engine::Ref<Water>>& Water::Registry() {
    static std::vector<engine::Ref<Water>> lakes;
    return lakes;
}

void Water::Awake() {
    Registry().emplace_back(this);
    engine::Transform* t = transform();
    childWater = t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

void Water::Start() {
    ShowCurtain(false);
    allScore = 1000;
    perTimeScore = 50;
    originScale = transform()->localScale().x;
    ready_ = true;
}

void Water::OnEnable() {
    draining_ = false;
}

void Water::OnDisable() {
    draining_ = false;
}

void Water::OnDestroy() {
    std::erase_if(Registry(),
                  [this](const engine::Ref<Water>& r) { return !r || r.Get() == this; });
}

void Water::FixedUpdate() {
    // Runs before the step's physics: the stay event of this step says again if it drains.
    draining_ = false;
}

void Water::LateUpdate() {
    engine::Vector4 shown;
    const PlayerController* hole =
        MarchingCube::Instance ? MarchingCube::Instance->playerController : nullptr;
    if (hole && hole->radius > 0) {
        // The position the hole is put at after this frame's updates.
        const Vector3 lake = transform()->position();
        const float dx = hole->pos.x - lake.x, dz = hole->pos.z - lake.z;
        if (std::sqrt(dx * dx + dz * dz) < Radius() + hole->radius)
            shown = engine::Vector4(hole->pos.x, hole->pos.z, hole->radius, 0);
    }
    if (shown == shownHole_) return;
    shownHole_ = shown;
    if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) {
        engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        block.SetVector("_Hole", shown);
        renderer->SetPropertyBlock(block);
    }
}

void Water::OnTriggerEnter(engine::Collider* other) {
    if (IsHole(other)) ShowCurtain(true);
}

void Water::OnTriggerExit(engine::Collider* other) {
    if (IsHole(other)) ShowCurtain(false);
}

void Water::OnTriggerStay(engine::Collider* other) {
    if (!IsHole(other)) return;
    if (auto* hole = playerController ? playerController
                                      : other->gameObject()->GetComponent<PlayerController>())
        ContactStep(*hole);
}

bool Water::Playing() const {
    GameFrameWork* framework = GameFrameWork::instance;
    if (!framework || !framework->gameFlow || !framework->gameFlow->currState) return false;
    switch (framework->gameFlow->currState->state) {
        case GameFlowStateEnum::GameState:
        case GameFlowStateEnum::GameStateStageTwo:
        case GameFlowStateEnum::GameStateStageThree:
            // Between turns the hole waits (radius 0, unable to move) where the last turn
            // left it until the next turn places it.
            return playerController && playerController->canMove;
        default:
            return false;
    }
}

float Water::Radius() const {
    return transform()->localScale().x * 0.5f;
}

float Water::HalfChord(float a, float r, float b) {
    const float p = (a + r + b) * (a + r - b) * (a - r + b) * (r - a + b);
    return std::sqrt(std::max(p, 0.0f)) / b * 0.5f;
}

float Water::ChordDistance(float a, float r, float b) {
    return (b * b + a * a - r * r) / (2 * b);
}

void Water::ContactStep(PlayerController& hole) {
    if (!playerController) playerController = &hole;
    draining_ = false;
    if (!Playing()) {
        ShowCurtain(false);
        return;
    }
    playerRadius = hole.radius;
    const float r = playerRadius;
    const Vector3 lakePos = transform()->position();
    const Vector3 centre(lakePos.x, 0, lakePos.z);
    const Vector3 holePos = hole.transform()->position();
    const float a = Radius();
    const float b = Vector3::Distance(centre, holePos);

    if (a <= 0) {  // nothing left to drain (a lake is switched off once empty)
        Empty();
        return;
    }
    if (a >= r && b + r <= a) {  // the hole lies inside the lake
        ShowCurtain(false);
        AddScore(engine::Time::FixedDeltaTime());
        return;
    }
    if (a < r && r > a + b) {  // the lake lies inside the hole
        ShowCurtain(false);
        LakeAllInPlayer();
        return;
    }
    if (b >= a + r) {  // only touching the shore: no overlap, nothing runs in
        ShowCurtain(false);
        return;
    }
    ShowCurtain(true);
    if (a >= r && engine::Debug::Enabled())
        engine::Debug::Log("length:" + Text(a) + "==" + Text(r) + "==" + Text(b));
    PlaceCurtain(holePos, a, r, b);
    AddScore(engine::Time::FixedDeltaTime());
}

void Water::PlaceCurtain(const Vector3& holePos, float a, float r, float b) {
    engine::Transform* curtain = childWater.Get();
    if (!curtain) return;
    const Vector3 lakePos = transform()->position();
    const Vector3 forward =
        Vector3(lakePos.x - holePos.x, 0 - holePos.y, lakePos.z - holePos.z).Normalized();
    if (forward != Vector3::Zero()) curtain->SetRotation(engine::Quaternion::LookRotation(forward));
    const float c = HalfChord(a, r, b);
    curtain->SetLocalScale(Vector3(c / a, 10 / a, 1 / a));
    // The chord's middle on the line between the centres. It lies on the hole's side of
    // the lake's centre unless most of the lake is already over the hole; then it lies
    // beyond the centre, which the signed distance keeps.
    curtain->SetPosition(lakePos - forward * ChordDistance(a, r, b));
}

void Water::AddScore(float stepSeconds) {
    const float drainedBefore = currReduceScore;
    currReduceScore =
        std::min(currReduceScore + stepSeconds * perTimeScore, static_cast<float>(allScore));
    // Water ran into the hole this step: the pouring is heard.
    if (currReduceScore > drainedBefore && GameFrameWork::instance)
        if (SoundManager* sound = GameFrameWork::instance->soundManager.get()) sound->LakePouring();
    const float d = currReduceScore - static_cast<float>(addToPlayerScore);
    if (d >= 1) {
        const int32_t n = static_cast<int32_t>(d);
        addToPlayerScore += n;
        draining_ = true;
        if (engine::Debug::Enabled())
            engine::Debug::Log("addToPlayerScore:" + std::to_string(addToPlayerScore));
        if (playerController) playerController->AddRadius(n);
        const float s = originScale * (1 - currReduceScore / static_cast<float>(allScore));
        transform()->SetLocalScale(Vector3(s, s, s));
    } else if (d > 0) {
        draining_ = true;  // still running in; the next whole point follows
    }
    // Everything given: the lake is empty, in this same step.
    if (addToPlayerScore >= allScore) Empty();
}

void Water::LakeAllInPlayer() {
    const int32_t rest = allScore - addToPlayerScore;
    addToPlayerScore = allScore;
    currReduceScore = static_cast<float>(allScore);
    if (playerController) playerController->AddRadius(rest);
    Empty();
}

void Water::Empty() {
    ShowCurtain(false);
    ++timesDrained;
    gameObject()->SetActive(false);
}

void Water::ShowCurtain(bool show) {
    if (engine::Transform* curtain = childWater.Get()) curtain->gameObject()->SetActive(show);
}

void Water::Refill() {
    if (!ready_) return;
    currReduceScore = 0;
    addToPlayerScore = 0;
    transform()->SetLocalScale(Vector3(originScale, originScale, originScale));
    ShowCurtain(false);
    gameObject()->SetActive(true);
}

bool Water::AnyDraining() {
    bool any = false;
    ForEach([&](const Water& w) { any = any || (w.IsDraining() && w.isActiveAndEnabled()); });
    return any;
}

int64_t Water::LakesDrained() {
    int64_t n = 0;
    ForEach([&](const Water& w) { n += w.timesDrained; });
    return n;
}

void Water::GameEnd() {
    ForEach([](Water& w) { w.Refill(); });
}

ENGINE_REGISTER_COMPONENT(Water)

}  // namespace game
