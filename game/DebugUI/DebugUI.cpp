#include "game/DebugUI/DebugUI.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

namespace game {

void DebugUI::Init(bool enable) {
    if (!enable) {
        gameObject()->SetActive(false);
        return;
    }
    if (isInit) return;
    isInit = true;
    if (debugUIInstance)
        engine::Destroy(gameObject());
    else
        debugUIInstance = this;
}

void DebugUI::SendDebugInfo(const std::string&) {
    if (!isInit) return;
}

void DebugUI::OnDestroy() {
    if (debugUIInstance == this) debugUIInstance = nullptr;
}

ENGINE_REGISTER_COMPONENT(DebugUI)

}  // namespace game
