/*
 * Connects one button and its label to one of three switches kept by the settings manager. A tap
 * goes through Toggle to the manager's setter, and the label is rewritten in Refresh, which
 * listens to the manager's ChangedAction. The state is read from the manager each time and no copy
 * is kept here.
 */
#include "game/Scripts/UI/SettingToggle.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Archive/SettingsManager.h"
#include "game/Scripts/GameFrameWork.h"

namespace game {
namespace {
// Null while there is no framework instance or it holds no settings manager; each caller checks
// for that.
SettingsManager* Settings() {
    return GameFrameWork::instance ? GameFrameWork::instance->settingsManager.get() : nullptr;
}
}  // namespace

void SettingToggle::Deserialize(engine::PrefabReader& reader) {
    std::string name;
    reader.Require("setting", name);
    if (name == "sound")
        setting = Setting::Sound;
    else if (name == "music")
        setting = Setting::Music;
    else if (name == "vibration")
        setting = Setting::Vibration;
    else
        reader.Fail("field \"setting\": \"" + name +
                    "\" is not \"sound\", \"music\" or \"vibration\"");
}

void SettingToggle::Awake() {
    label = gameObject()->GetComponentInChildren<engine::Text>();
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.Add(this, &SettingToggle::Toggle);
    if (SettingsManager* settings = Settings()) {
        settings->ChangedAction.Add(this, &SettingToggle::Refresh);
        // Remembers that the listener was added, so OnDestroy removes it only in that case.
        joined_ = true;
        // Sets the first text by hand, as no change has been announced to this listener yet.
        Refresh(settings->settingsData);
    }
}

void SettingToggle::OnDestroy() {
    if (SettingsManager* settings = Settings(); settings && joined_)
        settings->ChangedAction.Remove(this, &SettingToggle::Refresh);
}

bool SettingToggle::IsOn() const {
    const SettingsManager* settings = Settings();
    // Without a manager the switch reads as on, while Toggle does nothing.
    if (!settings) return true;
    switch (setting) {
        case Setting::Sound:
            return settings->settingsData.sound;
        case Setting::Music:
            return settings->settingsData.music;
        case Setting::Vibration:
            return settings->settingsData.vibration;
    }
    return true;
}

// Leaves the label alone: its text is written only by Refresh.
void SettingToggle::Toggle() {
    SettingsManager* settings = Settings();
    if (!settings) return;
    const bool on = !IsOn();
    switch (setting) {
        case Setting::Sound:
            settings->SetSound(on);
            return;
        case Setting::Music:
            settings->SetMusic(on);
            return;
        case Setting::Vibration:
            settings->SetVibration(on);
            return;
    }
}

std::string SettingToggle::LabelText(Setting s, bool on) {
    const char* name = s == Setting::Sound ? "声音：" : s == Setting::Music ? "音乐：" : "振动：";
    return std::string(name) + (on ? "开" : "关");
}

// The passed data is ignored because IsOn reads the manager's current value for this switch.
void SettingToggle::Refresh(const SettingsData&) {
    if (label) label->SetText(LabelText(setting, IsOn()));
}

ENGINE_REGISTER_COMPONENT(SettingToggle)

}  // namespace game
