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

void MyVolumeManager::VolumeCloud_SetMaskValue(std::function<void()>) {}

ENGINE_REGISTER_COMPONENT(MyVolumeManager)

}  // namespace game
