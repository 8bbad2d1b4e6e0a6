#include "game/Scripts/UI/GameUI.h"

#include <cmath>
#include <cstdio>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/Player/PlayerController.h"

namespace game {

void GameUI::Deserialize(engine::PrefabReader& reader) {
    timeTxt = reader.ReadComponent<engine::Text>("timeTxt");
    scoreTxt = reader.ReadComponent<engine::Text>("scoreTxt");
    image = reader.ReadComponent<engine::Image>("image");
    if (!timeTxt) reader.Fail("missing field \"timeTxt\"");
    if (!scoreTxt) reader.Fail("missing field \"scoreTxt\"");
    if (!image) reader.Fail("missing field \"image\"");
}

void GameUI::RemapReferences(const engine::ObjectRemap& remap) {
    timeTxt = remap(timeTxt);
    scoreTxt = remap(scoreTxt);
    image = remap(image);
}

void GameUI::Awake() {
    imageMaterial = image->material();
    maxWidth = 4;
    imageMaterialSpeed = 4.0f / 3.0f;
}

void GameUI::Start() {
    GameFlow* flow = GameFrameWork::instance->gameFlow.get();
    // The hole is placed before the HUD is shown.
    if (MarchingCube::Instance && MarchingCube::Instance->playerController) {
        hole_ = MarchingCube::Instance->playerController;
        hole_->ScoreChangeAction.Add(this, &GameUI::ScoreChange);
    }
    flow->FixedUpdateAction.Add(this, &GameUI::Timer);
    flow->GameTimeEnd_ThreeSecondAction.Add(this, &GameUI::GameTimeEnd_ThreeSecondAction);
    flow->StartGameTimer();
}

void GameUI::OnDestroy() {
    if (PlayerController* hole = hole_.Get())
        hole->ScoreChangeAction.Remove(this, &GameUI::ScoreChange);
    // The framework (and the flow it owns) may already be gone when the scene is torn down.
    if (GameFrameWork* framework = GameFrameWork::instance; framework && framework->gameFlow) {
        GameFlow* flow = framework->gameFlow.get();
        flow->FixedUpdateAction.Remove(this, &GameUI::Timer);
        flow->GameTimeEnd_ThreeSecondAction.Remove(this, &GameUI::GameTimeEnd_ThreeSecondAction);
    }
    // The image is a child of this screen: destruction reaches this object first.
    if (imageMaterial) imageMaterial->SetFloat("_Width", 0);
}

void GameUI::Timer() {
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
}

void GameUI::GameTimeEnd_ThreeSecondAction(float time) {
    imageMaterial->SetFloat("_Width", imageMaterialSpeed * time);
}

ENGINE_REGISTER_COMPONENT(GameUI)

}  // namespace game
