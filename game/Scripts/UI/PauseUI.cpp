/*
 * Connects the resume button of the pause screen to the pause manager.
 */
#include "game/Scripts/UI/PauseUI.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Feel/PauseManager.h"
#include "game/Scripts/GameFrameWork.h"

namespace game {
namespace {
// Looked up anew on each call; null when the framework or its manager is absent, so callers must
// test it.
PauseManager* Pauser() {
    return GameFrameWork::instance ? GameFrameWork::instance->pauseManager.get() : nullptr;
}
}  // namespace

void PauseUI::Deserialize(engine::PrefabReader& reader) {
    resumeBtn = reader.RequireComponent<engine::Button>("resumeBtn");
}

void PauseUI::RemapReferences(const engine::ObjectRemap& remap) {
    resumeBtn = remap(resumeBtn);
}

void PauseUI::Awake() {
    // Captures nothing, so the handler does not depend on this component.
    resumeBtn->onClick.Add([] {
        if (PauseManager* p = Pauser()) p->Resume();
    });
}

ENGINE_REGISTER_COMPONENT(PauseUI)

}  // namespace game
