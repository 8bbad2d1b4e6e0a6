#pragma once
// SettingToggle: a button that flips one of the player's switches (type name
// "SettingToggle", on the home screen and the pause screen). Its label reads
// "声音：开" / "声音：关" for the sound, "音乐：开" / "音乐：关" for the music and
// "振动：开" / "振动：关" for the vibration, and follows the switch whichever screen changed it.
//
// Prefab field: "setting" ("sound", "music" or "vibration"). The Button is on the same
// object, the label is the first Text below it. Main thread only.
#include <string>

#include "game/Scripts/UI/UIBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct SettingsData;

class SettingToggle : public engine::ComponentOf<SettingToggle, UIBase> {
public:
    static constexpr const char* kTypeName = "SettingToggle";
    enum class Setting { Sound, Music, Vibration };

    Setting setting = Setting::Sound;
    engine::Text* label = nullptr;  // the first Text below, found when created

    void Deserialize(engine::PrefabReader& reader) override;
    void Awake() override;
    void OnDestroy() override;

    bool IsOn() const;
    void Toggle();
    // "声音：开" and the like, for a switch in state `on`.
    static std::string LabelText(Setting setting, bool on);

private:
    void Refresh(const SettingsData&);
    bool joined_ = false;
};

}  // namespace game
