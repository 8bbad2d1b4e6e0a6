/*
 * Connects the two buttons of the main menu. Start closes the loading mask and, from the mask's
 * completion action, changes the game state and removes the menu; exit quits.
 */
#include "game/Scripts/UI/MainUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/UI/LoadingUI.h"
#include "game/Scripts/UI/UIManager.h"

namespace game {

void MainUI::Deserialize(engine::PrefabReader& reader) {
    startBtn = reader.RequireComponent<engine::Button>("startBtn");
    exitBtn = reader.RequireComponent<engine::Button>("exitBtn");
}

void MainUI::RemapReferences(const engine::ObjectRemap& remap) {
    startBtn = remap(startBtn);
    exitBtn = remap(exitBtn);
}

void MainUI::Awake() {
    startBtn->onClick.Add(this, &MainUI::StartBtnClick);
    // Nothing is unsaved on the main menu.
    exitBtn->onClick.Add([] { engine::Application::Quit(); });
}

void MainUI::StartBtnClick() {
    if (starting_) return;
    // Set before ShowMask, since the mask needs several frames to close and taps still reach the
    // button meanwhile. It is not reset, as the menu goes with the hand-over.
    starting_ = true;
    // The action runs frames later, so it holds a Ref to the menu's object instead of this
    // component.
    engine::Ref<engine::GameObject> menu = gameObject();
    GameFrameWork::instance->uiManager->loadingUI->ShowMask("正在进入小镇...", [menu] {
        GameFrameWork::instance->gameFlow->ChangeState(GameFlowStateEnum::GameState);
        engine::Destroy(menu.Get());
    });
}

ENGINE_REGISTER_COMPONENT(MainUI)

}  // namespace game
