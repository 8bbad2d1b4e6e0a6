/*
 * A tap on the button runs BGOnClick, which first moves the cutscene on and then starts CloseUI as
 * a routine, so the screen closes while the next camera takes over.
 */
#include "game/Scripts/UI/PressForBeginGameUI.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "game/Scripts/CutsceneManager.h"
#include "game/Scripts/GameFrameWork.h"

namespace game {

void PressForBeginGameUI::Deserialize(engine::PrefabReader& reader) {
    BG = reader.RequireComponent<engine::Button>("BG");
}

void PressForBeginGameUI::RemapReferences(const engine::ObjectRemap& remap) {
    BG = remap(BG);
}

void PressForBeginGameUI::Awake() {
    BG->onClick.Add(this, &PressForBeginGameUI::BGOnClick);
    // Looked up on the object itself, so it needs no remapping; it may be null, which CloseUI
    // allows for.
    anim = gameObject()->GetComponent<engine::Animation>();
}

void PressForBeginGameUI::BGOnClick() {
    GameFrameWork::instance->cutsceneManager->ToNextVC([] {});
    StartRoutine(CloseUI());
}

engine::Routine PressForBeginGameUI::CloseUI() {
    // A template without the clip closes at once.
    const engine::AnimationClip* out = anim ? anim->GetClip("Out") : nullptr;
    if (out) {
        anim->Play("Out");
        // Destroying the object before this wait ends would cut the clip off.
        co_await engine::Seconds{out->length()};
    }
    engine::Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(PressForBeginGameUI)

}  // namespace game
