#pragma once
// SettingsData: the player's switches, kept in their own file "MySettings.txt" next to the
// save (never in the save record): sound (everything heard), music (the music loops only)
// and vibration. File form: one compact JSON object, e.g.
//   {"sound":true,"music":false,"vibration":true}
#include <optional>
#include <string>

namespace game {

struct SettingsData {
    bool sound = true;
    bool music = true;
    bool vibration = true;

    std::string ToJson() const;
    // Members that are absent keep their defaults and unknown members are ignored; text
    // that is not such an object (empty, cut short, not JSON, a switch that is not a
    // boolean) gives nullopt and the reason in `problem`.
    static std::optional<SettingsData> FromJson(const std::string& text, std::string& problem);

    bool operator==(const SettingsData&) const = default;
};

}  // namespace game
