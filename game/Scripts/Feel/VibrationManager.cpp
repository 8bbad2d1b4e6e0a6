/*
 * Turns each swallow heard from the game flow into one haptic pulse, using the size classes of
 * SoundManager so that feel and sound agree on how big an object is.
 */
#include "game/Scripts/Feel/VibrationManager.h"

#include "engine/platform/Haptics.h"
#include "game/Scripts/Archive/SettingsManager.h"
#include "game/Scripts/Feel/SoundManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"

namespace game {
namespace {
// Both tables share one index: a score of 50 is class 3, a pulse of 0.65 for 60 ms.
constexpr float kStrength[SoundManager::kSizeClasses] = {0.15f, 0.25f, 0.4f, 0.65f, 1.0f};
constexpr uint32_t kMilliseconds[SoundManager::kSizeClasses] = {15, 20, 35, 60, 110};
}  // namespace

VibrationManager::VibrationManager(GameFlow& flow, SettingsManager& settings)
    : flow_(flow), settings_(settings) {
    flow_.SwallowAction.Add(this, &VibrationManager::OnSwallow);
}

VibrationManager::~VibrationManager() {
    flow_.SwallowAction.Remove(this, &VibrationManager::OnSwallow);
}

float VibrationManager::Strength(int32_t score) {
    return kStrength[SoundManager::SizeClass(score)];
}

uint32_t VibrationManager::Milliseconds(int32_t score) {
    return kMilliseconds[SoundManager::SizeClass(score)];
}

void VibrationManager::OnSwallow(engine::GameObject*, int32_t score) {
    // Read at every swallow, so a changed switch counts from the next object on.
    if (settings_.settingsData.vibration)
        engine::Haptics::Pulse(Strength(score), Milliseconds(score));
}

}  // namespace game
