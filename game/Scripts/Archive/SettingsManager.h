#pragma once
// SettingsManager: the sound, music and vibration switches, read from "MySettings.txt" in the
// persistent data folder when the game starts (defaults, both on, when there is none) and
// written back whenever a switch changes, with the save's rules (RecordFile: atomic
// writes, an unreadable file kept aside as "MySettings.txt.corrupt" with a warning).
// Owned by GameFrameWork; `ChangedAction` tells the sound and vibration managers.
// Main thread only.
#include "engine/core/Hook.h"
#include "game/Scripts/Archive/RecordFile.h"
#include "game/Scripts/Archive/SettingsData.h"

namespace game {

class SettingsManager {
public:
    SettingsData settingsData;
    engine::Hook<const SettingsData&> ChangedAction;  // after a switch changed and was saved

    SettingsManager();

    const std::string& path() const { return file_.path(); }
    void SetSound(bool on);
    void SetMusic(bool on);
    void SetVibration(bool on);

private:
    void Changed();
    RecordFile file_;
};

}  // namespace game
