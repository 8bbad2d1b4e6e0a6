/*
 * Loads the switches at construction and sends each real change through Changed, which writes the
 * file first and then notifies. Setting a switch to the value it already has neither writes nor
 * notifies, and loading invokes no listener.
 */
#include "game/Scripts/Archive/SettingsManager.h"

namespace game {

SettingsManager::SettingsManager() : file_("MySettings.txt", "settings file") {
    std::string problem;
    bool missing = false;
    std::optional<std::string> text = file_.Read(&problem, &missing);
    if (!text && missing) return;  // nothing chosen yet: the defaults, written on the first change
    if (!text) {
        if (file_.KeepAside(problem)) file_.Write(settingsData.ToJson());
        return;
    }
    if (std::optional<SettingsData> read = SettingsData::FromJson(*text, problem)) {
        settingsData = *read;
        return;
    }
    // A failed parse leaves settingsData at its defaults, so those are written, and only once the
    // bad file is out of the way.
    if (file_.KeepAside(problem)) file_.Write(settingsData.ToJson());
}

void SettingsManager::SetSound(bool on) {
    if (settingsData.sound == on) return;
    settingsData.sound = on;
    Changed();
}

void SettingsManager::SetMusic(bool on) {
    if (settingsData.music == on) return;
    settingsData.music = on;
    Changed();
}

void SettingsManager::SetVibration(bool on) {
    if (settingsData.vibration == on) return;
    settingsData.vibration = on;
    Changed();
}

void SettingsManager::Changed() {
    file_.Write(settingsData.ToJson());
    ChangedAction.Invoke(settingsData);
}

}  // namespace game
