/*
 * Makes a tap on the button of the same object pause the game, if a turn is running.
 */
#include "game/Scripts/UI/PauseButton.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Feel/PauseManager.h"
#include "game/Scripts/GameFrameWork.h"

namespace game {

void PauseButton::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.Add([] {
            // Looked up at each tap, so without a framework or a manager the tap does nothing.
            if (PauseManager* p =
                    GameFrameWork::instance ? GameFrameWork::instance->pauseManager.get() : nullptr;
                p && p->TurnRunning())
                p->Pause(true);
        });
}

ENGINE_REGISTER_COMPONENT(PauseButton)

}  // namespace game
