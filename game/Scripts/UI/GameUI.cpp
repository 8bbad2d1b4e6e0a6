/*
 * Runs the HUD from events: Start joins the actions of the turn and of the hole, and the handlers
 * write a label, a material value or a pop-up. Update only animates the score pulse, which
 * ScoreChange restarts by setting pulseAge_ to zero. The prefab fields and Awake must come before
 * Start, since the handlers use the labels and imageMaterial without null checks. OnDestroy takes
 * back what Start joined.
 */
#include "game/Scripts/UI/GameUI.h"

#include <cmath>
#include <cstdio>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/Player/PlayerController.h"
#include "game/Scripts/UI/ScorePopup.h"

namespace game {

void GameUI::Deserialize(engine::PrefabReader& reader) {
    timeTxt = reader.RequireComponent<engine::Text>("timeTxt");
    scoreTxt = reader.RequireComponent<engine::Text>("scoreTxt");
    image = reader.RequireComponent<engine::Image>("image");
    popupTemplate = reader.ReadObject("popupTemplate");
    if (engine::GameObject* pulse = reader.ReadObject("scorePulse"))
        scorePulse = pulse->transform();
}

// Covers the same five references that Deserialize fills. A reference added there needs its line
// here too, or a copied HUD would keep pointing at the objects of its source.
void GameUI::RemapReferences(const engine::ObjectRemap& remap) {
    timeTxt = remap(timeTxt);
    scoreTxt = remap(scoreTxt);
    image = remap(image);
    popupTemplate = remap(popupTemplate);
    scorePulse = remap(scorePulse);
}

void GameUI::Awake() {
    imageMaterial = image->material();
    maxWidth = 4;
    imageMaterialSpeed = 4.0f / 3.0f;
    // Null here means the prefab named no scorePulse, so the default can be chosen only after the
    // fields are read.
    if (!scorePulse) scorePulse = scoreTxt->transform()->parent();
}

void GameUI::Start() {
    GameFlow* flow = GameFrameWork::instance->gameFlow.get();
    // The hole is placed before the HUD is shown.
    if (MarchingCube::Instance && MarchingCube::Instance->playerController) {
        // Stays empty when there is no player yet; ShowPopup then makes nothing and OnDestroy has
        // no score action to leave.
        hole_ = MarchingCube::Instance->playerController;
        hole_->ScoreChangeAction.Add(this, &GameUI::ScoreChange);
    }
    flow->FixedUpdateAction.Add(this, &GameUI::Timer);
    flow->GameTimeEnd_ThreeSecondAction.Add(this, &GameUI::GameTimeEnd_ThreeSecondAction);
    flow->SwallowAction.Add(this, &GameUI::ShowPopup);
    // Last, so that the handlers are already joined when the timer starts.
    flow->StartGameTimer();
}

void GameUI::Update() {
    if (pulseAge_ >= kPulseSeconds || !scorePulse) return;
    // The clamp makes the last step land exactly on 0.25 s, where the scale is back at 1. Without
    // it a step from 0.24 to 0.256 would end just past the half wave and leave the pill at about
    // 0.985.
    pulseAge_ = std::min(pulseAge_ + engine::Time::DeltaTime(), kPulseSeconds);
    // Half a sine wave over the pulse: scale 1 at the start, 1.2 at 0.125 s and 1 again at 0.25 s.
    const float s = 1 + kPulseScale * std::sin(3.14159265f * pulseAge_ / kPulseSeconds);
    scorePulse->SetLocalScale(engine::Vector3(s, s, 1));
}

void GameUI::OnDestroy() {
    if (PlayerController* hole = hole_.Get())
        hole->ScoreChangeAction.Remove(this, &GameUI::ScoreChange);
    // The framework (and the flow it owns) may already be gone when the scene is torn down.
    if (GameFrameWork* framework = GameFrameWork::instance; framework && framework->gameFlow) {
        GameFlow* flow = framework->gameFlow.get();
        flow->FixedUpdateAction.Remove(this, &GameUI::Timer);
        flow->GameTimeEnd_ThreeSecondAction.Remove(this, &GameUI::GameTimeEnd_ThreeSecondAction);
        flow->SwallowAction.Remove(this, &GameUI::ShowPopup);
    }
    // The image is a child of this screen: destruction reaches this object first.
    if (imageMaterial) imageMaterial->SetFloat("_Width", 0);
}

void GameUI::Timer() {
    // Rounds down, so 75.9 shows "1:15", 60.0 shows "1:00" and 59.9 shows "59".
    const auto secs = static_cast<int32_t>(std::floor(GameFrameWork::instance->gameFlow->gameTime));
    char text[16];  // every fixed step: no allocation
    if (secs >= 60)
        std::snprintf(text, sizeof text, "%d:%02d", secs / 60, secs % 60);
    else
        std::snprintf(text, sizeof text, "%02d", secs % 60);
    timeTxt->SetText(text);
}

void GameUI::ScoreChange(int32_t score) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    scoreTxt->SetText(text);
    // A change during a pulse starts it over; pulses don't add up beyond 1.2.
    pulseAge_ = 0;
}

void GameUI::GameTimeEnd_ThreeSecondAction(float time) {
    // At 1.5 s this gives 2, at 3 s the full 4.
    imageMaterial->SetFloat("_Width", imageMaterialSpeed * time);
}

void GameUI::ShowPopup(engine::GameObject*, int32_t score) {
    PlayerController* hole = hole_.Get();
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    // Checked before the copy is made, so that leaving here puts nothing on the screen.
    if (!popupTemplate || !hole || !rect) return;
    // Over the far rim of the hole, where the eye is while the object drops.
    engine::Vector2 local;
    const engine::Vector3 rim = hole->transform()->position() + engine::Vector3(0, 0, hole->radius);
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(rim) : engine::Vector3();
    // A depth of zero or less means the rim is not in front of the camera and its screen position
    // is useless; the pop-up then starts at the pivot of the HUD's rectangle.
    if (!camera || screen.z <= 0 ||
        !engine::RectTransform::ScreenPointToLocalPointInRectangle(
            *rect, engine::Vector2(screen.x, screen.y), local))
        local = engine::Vector2(0, 0);
    engine::GameObject* go = engine::Instantiate(popupTemplate, transform());
    go->SetActive(true);
    // Kept whole on the screen, also for a hole at its edge (and room above for the rise).
    if (auto* popupRect = go->GetComponent<engine::RectTransform>()) {
        const engine::UiRect area = rect->rect();
        const engine::Vector2 half = popupRect->sizeDelta * 0.5f;
        const float rise =
            go->GetComponent<ScorePopup>() ? go->GetComponent<ScorePopup>()->rise : 0;
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires. With an area from -500 to 500 and a half width of 100, x stays within -400 to
        // 400; in an area from -50 to 50 both bounds become 50.
        local.x = std::clamp(local.x, area.min.x + half.x,
                             std::max(area.min.x + half.x, area.max().x - half.x));
        // The rise comes off the top bound only: with a top of 900, a half height of 40 and a rise
        // of 120, y starts at 740 at most and ends at 860.
        local.y = std::clamp(local.y, area.min.y + half.y,
                             std::max(area.min.y + half.y, area.max().y - half.y - rise));
    }
    char text[16];
    std::snprintf(text, sizeof text, "+%d", score);
    if (auto* popup = go->GetComponent<ScorePopup>()) popup->Begin(local, text);
}

ENGINE_REGISTER_COMPONENT(GameUI)

}  // namespace game
