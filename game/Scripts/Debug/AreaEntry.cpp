/*
 * Subscribes a component to the flow's area choice event and enters one fixed area each time it
 * fires. Entering is a chain of callbacks: archive and flow are updated at once, the ground step
 * then starts the cutscene, and the cutscene's callback starts the player and opens the HUD.
 * Install checks the index against both the level data and the archive flags before it makes the
 * object.
 */
#include "game/Scripts/Debug/AreaEntry.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/CutsceneManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"
#include "game/Scripts/UI/GameUI.h"
#include "game/Scripts/UI/UIManager.h"

namespace game {

void AreaEntry::Awake() {
    GameFrameWork::instance->gameFlow->AreaChoiceShownAction.Add(this,
                                                                 &AreaEntry::OnAreaChoiceShown);
}

void AreaEntry::OnDestroy() {
    // At shutdown the framework may already be gone, and its event with it.
    if (GameFrameWork* framework = GameFrameWork::instance)
        framework->gameFlow->AreaChoiceShownAction.Remove(this, &AreaEntry::OnAreaChoiceShown);
}

void AreaEntry::EnterArea(int32_t index) {
    GameFrameWork* framework = GameFrameWork::instance;
    ArchiveManager& archive = *framework->archiveManager;
    if (!archive.archiveData.playADArea.at(static_cast<size_t>(index))) archive.PlayADArea(index);
    GameFlow& flow = *framework->gameFlow;
    flow.SetCurrAreaIndex(index);
    flow.RecordPlayedArea(index);
    // The index is captured by value, so the callback does not depend on this call still being
    // active.
    MarchingCube::Instance->CreateChildCurrArea([index] {
        GameFrameWork* fw = GameFrameWork::instance;
        fw->cutsceneManager->LoadCutscene("Cutscene/Area" + std::to_string(index), [] {
            MarchingCube::Instance->StartPlayer();
            UIManager& ui = *GameFrameWork::instance->uiManager;
            engine::GameObject* hud = ui.ShowUI("GameUI", CanvasEnum::canvasThree);
            ui.gameUI = hud ? hud->GetComponent<GameUI>() : nullptr;
        });
        // Called as soon as LoadCutscene returns, not from its callback.
        fw->gameFlow->LoadCurrAreaGOs();
    });
}

bool AreaEntry::Install(int32_t index) {
    GameFrameWork* framework = GameFrameWork::instance;
    const size_t areas = framework->gameFlow->sceneDataSO->sceneData.areasData.size();
    if (index < 0 || static_cast<size_t>(index) >= areas ||
        static_cast<size_t>(index) >= framework->archiveManager->archiveData.playADArea.size())
        return false;
    // Setting areaIndex after AddComponent is early enough, because Awake only subscribes and the
    // index is read when the event fires.
    engine::GameObject::Create("AreaEntry")->AddComponent<AreaEntry>()->areaIndex = index;
    return true;
}

ENGINE_REGISTER_COMPONENT(AreaEntry)

}  // namespace game
