#pragma once
// AdSettings: the app's advertising account (application id and key, the rewarded-video
// and banner placement ids) and the local stand-in SDK's settings, read from the text
// resource "Settings/Ads" (assets/Resources/Settings/Ads.json):
//
//   { "appId": "a838b38e26f600",                          a letter + 13 hex digits
//     "appKey": "kb01da4cd42d2981d7dc10645b495a1cb",       a letter + 32 hex digits
//     "rewardedVideoPlacementId": "r0e9d4b9f136fe",        a letter + 13 hex digits
//     "bannerPlacementId": "bcdcc19b7aee98",               a letter + 13 hex digits
//     "localSdk": { "loadSeconds": 1.5, "videoSeconds": 5, "failLoads": false,
//                   "bannerRefreshSeconds": 30 } }         optional, each field too
//
// Letters and hex digits are lowercase. A missing field or one not of its form is a
// ResourceError naming the file and the field; the key's value is never put in a message.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/ads/LocalAdSdk.h"

namespace game {

class AdSettings {
public:
    static constexpr const char* kResourcePath = "Settings/Ads";
    static constexpr size_t kIdHexDigits = 13;   // app id and placement ids: 14 characters
    static constexpr size_t kKeyHexDigits = 32;  // app key: 33 characters

    std::string appId;
    std::string appKey;
    std::string rewardedVideoPlacementId;
    std::string bannerPlacementId;
    engine::LocalAdSdk::Settings localSdk;

    static AdSettings Load(const std::string& path = kResourcePath);
    // `file` names the source in error messages.
    static AdSettings Parse(const std::string& jsonText, const std::string& file);
    // A lowercase letter followed by exactly `hexDigits` lowercase hexadecimal digits.
    static bool IsIdentifier(std::string_view text, size_t hexDigits);
};

}  // namespace game
