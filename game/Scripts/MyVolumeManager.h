#pragma once
// MyVolumeManager: switches the clouds on and off and fades their mask value per turn played
// (type name "MyVolumeManager", on the object that carries the clouds' volume). It changes
// the volume's own run-time copy of the profile, never the stored profile.
//
// Mask values by turns already played p (the save record's playCount): entering the game
// state sets min(p * 0.1, 0.9); before the area choice the mask fades at `fadeSpeed` to
// min((p + 1) * 0.1, 0.9), and only then is the completion called. From the tenth turn on
// the value stays at 0.9 and the completion runs at once.
//
// Without a volume, or with a profile that has no cloud settings, the clouds stay off (one
// warning in the debug log) and completions still run. Main thread only.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Volume;
}

namespace game {

class VolumeCloud;

class MyVolumeManager : public engine::BehaviourOf<MyVolumeManager> {
public:
    static constexpr const char* kTypeName = "MyVolumeManager";

    bool isEnable = false;               // when false every operation does nothing
    engine::Volume* volume = nullptr;    // on the same object
    VolumeCloud* volumeCloud = nullptr;  // in the volume's run-time profile
    float fadeSpeed = 0;                 // mask units per second

    // Stores the switch, (de)activates the manager's object and finds the cloud settings.
    void Init(bool isEnable);
    // Clouds on (intensity 1, mask at the turns played) or off (intensity 0).
    void VolumeCloud_SetEnable(bool enable);
    // Moves the mask to this turn's value, then calls `callback` (may be empty).
    void VolumeCloud_SetMaskValue(std::function<void()> callback);

    // The mask value after p turns played: min(p * 0.1, 0.9), products in single precision.
    static float MaskValueFor(int playCount);

private:
    engine::Routine VolumeCloud_SetMaskValueIE(float value, std::function<void()> callback);
    int PlayCount() const;
};

}  // namespace game
