#pragma once
// MainUI: the main menu (type name "MainUI", screen "UI/MainUI" on canvasTwo, shown once per
// run by the start state over the home preview). Start closes the loading mask with
// "正在进入小镇...", then enters the game state and destroys the menu (which stays under
// the mask until then); exit quits at once. Taps on start after the first are ignored: a
// second hand-over would enter the game state twice and load the town twice.
//
// Prefab fields: "startBtn", "exitBtn" (object paths of Buttons). Main thread only.
#include "game/Scripts/UI/UIBase.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class MainUI : public engine::ComponentOf<MainUI, UIBase> {
public:
    static constexpr const char* kTypeName = "MainUI";

    engine::Button* startBtn = nullptr;  // scene
    engine::Button* exitBtn = nullptr;   // scene

    void Deserialize(engine::PrefabReader& reader) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;
    void Awake() override;

    void StartBtnClick();

private:
    bool starting_ = false;  // the hand-over has started
};

}  // namespace game
