/*
 * Drives the clouds' intensity and mask from the number of turns in the save record. Init has to
 * come first, because the other operations test isEnable and volumeCloud, which it sets.
 * VolumeCloud_SetEnable writes its values at once; VolumeCloud_SetMaskValue aims one turn further
 * and leaves the stepping to a per-frame routine.
 */
#include "game/Scripts/MyVolumeManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/volume/Volume.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/VolumeCloud/VolumeCloud.h"

namespace game {

void MyVolumeManager::Init(bool enable) {
    isEnable = enable;
    gameObject()->SetActive(enable);
    volume = gameObject()->GetComponent<engine::Volume>();
    volumeCloud = volume ? volume->profile()->Get<VolumeCloud>() : nullptr;
    if (!volumeCloud)
        engine::Debug::LogWarning("MyVolumeManager: no " + std::string(VolumeCloud::kTypeName) +
                                  " settings on \"" + gameObject()->name() +
                                  "\": the clouds stay off");
    fadeSpeed = 0.1f;
}

float MyVolumeManager::MaskValueFor(int playCount) {
    // Three turns give 0.3; twelve would give 1.2 and are capped at 0.9.
    return std::min(static_cast<float>(playCount) * 0.1f, 0.9f);
}

int MyVolumeManager::PlayCount() const {
    GameFrameWork* framework = GameFrameWork::instance;
    return framework && framework->archiveManager ? framework->archiveManager->archiveData.playCount
                                                  : 0;
}

void MyVolumeManager::VolumeCloud_SetEnable(bool enable) {
    if (!isEnable || !volumeCloud) return;
    volumeCloud->intensity.SetValue(enable ? 1.0f : 0.0f);
    if (enable) volumeCloud->cloudMask_value.SetValue(MaskValueFor(PlayCount()));
}

void MyVolumeManager::VolumeCloud_SetMaskValue(std::function<void()> callback) {
    // Switched off or without cloud settings there is nothing to fade, but the caller's
    // next step (the map tags) must still come.
    if (!isEnable || !volumeCloud) {
        if (callback) callback();
        return;
    }
    const float target = MaskValueFor(PlayCount() + 1);
    // Exact comparison works at the cap, since min returns the same 0.9f each time; the callback
    // then runs inside this call rather than on a later frame.
    if (volumeCloud->cloudMask_value.value() != target)
        StartRoutine(VolumeCloud_SetMaskValueIE(target, std::move(callback)));
    else if (callback)
        callback();
}

// Both parameters are taken by value, so they live on in the coroutine's frame after the caller
// has returned.
engine::Routine MyVolumeManager::VolumeCloud_SetMaskValueIE(float value,
                                                            std::function<void()> callback) {
    float t = volumeCloud->cloudMask_value.value();
    for (;;) {
        t += engine::Time::DeltaTime() * fadeSpeed;
        volumeCloud->cloudMask_value.SetValue(t);
        co_await engine::NextFrame{};
        // Tested after the wait, so a step past the target lasts one frame before the exact value
        // replaces it. Going from 0.3 to 0.4 at 0.1 per second takes about a second.
        if (t > value) {
            volumeCloud->cloudMask_value.SetValue(value);
            if (callback) callback();
            co_return;
        }
    }
}

ENGINE_REGISTER_COMPONENT(MyVolumeManager)

}  // namespace game
