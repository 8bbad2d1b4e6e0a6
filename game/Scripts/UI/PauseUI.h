#pragma once
// PauseUI: the pause screen (type name "PauseUI", screen "UI/PauseUI" on canvasFour, shown
// by the pause manager). It covers the game with a dimmed backdrop that takes every tap,
// and holds the resume button and the two setting switches (SettingToggle). Its buttons
// are wired when it is created: the game is paused then, so its Start would not run.
//
// Prefab fields: "resumeBtn" (object path of a Button). Main thread only.
#include "game/Scripts/UI/UIBase.h"

namespace engine {
class Button;
}

namespace game {

class PauseUI : public engine::ComponentOf<PauseUI, UIBase> {
public:
    static constexpr const char* kTypeName = "PauseUI";

    engine::Button* resumeBtn = nullptr;  // scene

    void Deserialize(engine::PrefabReader& reader) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;
    void Awake() override;
};

}  // namespace game
