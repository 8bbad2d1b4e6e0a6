#pragma once
// VibrationManager: a short haptic pulse for every scored object, stronger and longer for
// larger ones (the size classes of SoundManager); nothing when the vibration switch is off
// or the device cannot vibrate. Owned by GameFrameWork. Main thread only.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

class GameFlow;
class SettingsManager;

class VibrationManager {
public:
    VibrationManager(GameFlow& flow, SettingsManager& settings);
    ~VibrationManager();
    VibrationManager(const VibrationManager&) = delete;

    // The pulse of an object of `score`: strength 0..1 and milliseconds.
    static float Strength(int32_t score);
    static uint32_t Milliseconds(int32_t score);

private:
    void OnSwallow(engine::GameObject* go, int32_t score);

    GameFlow& flow_;
    SettingsManager& settings_;
};

}  // namespace game
