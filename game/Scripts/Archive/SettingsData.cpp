/*
 * Writes the switches as a JSON object and reads them back, filling a default SettingsData one key
 * at a time and giving it up at the first value of the wrong type.
 */
#include "game/Scripts/Archive/SettingsData.h"

#include <nlohmann/json.hpp>

namespace game {

std::string SettingsData::ToJson() const {
    nlohmann::ordered_json j;
    j["sound"] = sound;
    j["music"] = music;
    j["vibration"] = vibration;
    return j.dump();
}

std::optional<SettingsData> SettingsData::FromJson(const std::string& text, std::string& problem) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        problem = text.empty() ? "the file is empty" : "not valid JSON (cut short or damaged)";
        return std::nullopt;
    }
    if (!j.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    SettingsData data;
    // Pairs each key with the field it fills, so a new switch needs an entry here and a line in
    // ToJson. The number 1 is refused like any other non-boolean.
    for (auto [key, field] : {std::pair{"sound", &data.sound}, std::pair{"music", &data.music},
                              std::pair{"vibration", &data.vibration}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_boolean()) {
            problem = std::string("\"") + key + "\" is not a boolean";
            return std::nullopt;
        }
        *field = it->get<bool>();
    }
    return data;
}

}  // namespace game
