#include "game/Scripts/MyVolumeManager.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

namespace game {

void MyVolumeManager::Init(bool enable) {
    isEnable = enable;
    gameObject()->SetActive(enable);
    fadeSpeed = 0.1f;
}

// The cloud settings component (intensity, mask value) arrives with the volume framework.
void MyVolumeManager::VolumeCloud_SetEnable(bool) {}

// Until the fade exists the mask is already where it goes: the completion runs at once, so
// the game state's opening sequence goes on to the choice of areas.
void MyVolumeManager::VolumeCloud_SetMaskValue(std::function<void()> callback) {
    if (callback) callback();
}

ENGINE_REGISTER_COMPONENT(MyVolumeManager)

}  // namespace game
