/*
 * Turns the settings text into a checked AdSettings. Load fetches the text and hands it to Parse,
 * which reads the four required identifiers first and the optional localSdk section last. The
 * first bad value throws, so a caller gets a fully checked object or none.
 */
#include "game/Scripts/Ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace game {
namespace {

std::string Form(size_t hexDigits) {
    return "a lowercase letter followed by " + std::to_string(hexDigits) +
           " lowercase hexadecimal digits (" + std::to_string(hexDigits + 1) + " characters)";
}

std::string ReadIdentifier(const engine::Json& json, const char* field, size_t hexDigits,
                           const std::string& file) {
    auto it = json.find(field);
    if (it == json.end())
        throw engine::ResourceError(file, std::string("\"") + field + "\" is missing");
    // The type test has to come first: get_ref throws the JSON library's own exception on a value
    // that is not a string, and that would not name the file.
    if (!it->is_string() || !AdSettings::IsIdentifier(it->get_ref<const std::string&>(), hexDigits))
        throw engine::ResourceError(file,
                                    std::string("\"") + field + "\" must be " + Form(hexDigits));
    return it->get<std::string>();
}

void ReadSeconds(const engine::Json& section, const char* field, double& out,
                 const std::string& file) {
    auto it = section.find(field);
    // An absent field leaves `out` as it was, which is the default from LocalAdSdk::Settings.
    if (it == section.end()) return;
    // The form !(x >= 0) also refuses a NaN, for which x < 0 would be false. Both limits, 0 and
    // 1000000, are accepted.
    if (!it->is_number() || !(it->get<double>() >= 0) || it->get<double>() > 1e6)
        throw engine::ResourceError(file, std::string("\"localSdk.") + field +
                                              "\" must be a number of seconds from 0 to 1000000");
    out = it->get<double>();
}

}  // namespace

bool AdSettings::IsIdentifier(std::string_view text, size_t hexDigits) {
    // The size is compared first, so text[0] is not read from an empty string. With hexDigits 13
    // the text must have 14 characters: one letter, then the 13 digits checked by the loop.
    if (text.size() != hexDigits + 1 || text[0] < 'a' || text[0] > 'z') return false;
    for (char c : text.substr(1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

AdSettings AdSettings::Load(const std::string& path) {
    return Parse(engine::Resources::LoadText(path), engine::Resources::FilePath(path, ".json"));
}

AdSettings AdSettings::Parse(const std::string& jsonText, const std::string& file) {
    engine::Json json = engine::ParseJson(jsonText, file);
    if (!json.is_object())
        throw engine::ResourceError(file, "advertising settings must be a JSON object");
    AdSettings s;
    s.appId = ReadIdentifier(json, "appId", kIdHexDigits, file);
    s.appKey = ReadIdentifier(json, "appKey", kKeyHexDigits, file);
    s.rewardedVideoPlacementId =
        ReadIdentifier(json, "rewardedVideoPlacementId", kIdHexDigits, file);
    s.bannerPlacementId = ReadIdentifier(json, "bannerPlacementId", kIdHexDigits, file);
    if (auto it = json.find("localSdk"); it != json.end()) {
        if (!it->is_object()) throw engine::ResourceError(file, "\"localSdk\" must be an object");
        ReadSeconds(*it, "loadSeconds", s.localSdk.loadSeconds, file);
        ReadSeconds(*it, "videoSeconds", s.localSdk.videoSeconds, file);
        ReadSeconds(*it, "bannerRefreshSeconds", s.localSdk.bannerRefreshSeconds, file);
        if (auto f = it->find("failLoads"); f != it->end()) {
            if (!f->is_boolean())
                throw engine::ResourceError(file, "\"localSdk.failLoads\" must be true or false");
            s.localSdk.failLoads = f->get<bool>();
        }
    }
    return s;
}

}  // namespace game
