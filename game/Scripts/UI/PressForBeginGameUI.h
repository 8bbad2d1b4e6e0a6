#pragma once
// PressForBeginGameUI: a full-screen tap target (type name "PressForBeginGameUI", screen
// "UI/PressForBeginGameUI"). A tap moves the loaded camera cutscene on by one camera and
// closes the screen: it plays its clip "Out" and destroys itself when the clip is over.
// Registered with the UI manager; no flow of the game shows it, and a flow that does must
// have a cutscene loaded.
//
// Prefab fields: "BG" (object path of the full-screen Button). The screen's own Animation
// holds the clip "Out".
#include "engine/core/Routine.h"
#include "game/Scripts/UI/UIBase.h"

namespace engine {
class Animation;
class Button;
}  // namespace engine

namespace game {

class PressForBeginGameUI : public engine::ComponentOf<PressForBeginGameUI, UIBase> {
public:
    static constexpr const char* kTypeName = "PressForBeginGameUI";

    engine::Button* BG = nullptr;       // scene
    engine::Animation* anim = nullptr;  // this screen's Animation, taken in Awake

    void Deserialize(engine::PrefabReader& reader) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;
    void Awake() override;

    void BGOnClick();
    // Plays "Out", waits for its length, destroys the screen.
    engine::Routine CloseUI();
};

}  // namespace game
