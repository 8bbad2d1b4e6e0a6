/*
 * Checks how the ad settings are validated and read: the form of a single identifier, the settings
 * file that ships, and JSON texts given straight to the parser. The parser cases come as a table
 * in which each row pairs a faulty text with a piece of the message it must cause. A last text
 * that is accepted shows that given values are taken over and a left-out one keeps its default.
 */
#include "game/Scripts/Ads/AdSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/ResourceError.h"

namespace game {
namespace {

TEST(AdSettings, IdentifierForms) {
    struct Row {
        const char* text;
        // Counts the digits after the leading lowercase letter, so the whole text is one longer:
        // 13 goes with 14 characters, 32 with 33.
        size_t hexDigits;
        bool good;
    };
    // The bad rows stay close to a good one, changing a character or the length, so that each
    // shows a separate rule at work.
    const Row rows[] = {
        {"a838b38e26f600", 13, true},
        {"z0123456789abc", 13, true},
        {"kbffb922ab692a3279f282c16024d18e8", 32, true},
        {"A838b38e26f600", 13, false},                    // uppercase letter first
        {"1838b38e26f600", 13, false},                    // digit first
        {"a838B38e26f600", 13, false},                    // uppercase hex digit
        {"a838g38e26f600", 13, false},                    // not a hex digit
        {"a838b38e26f60", 13, false},                     // one short
        {"a838b38e26f6000", 13, false},                   // one long
        {" a838b38e26f600", 13, false},                   // padded
        {"a838b38e26f600", 32, false},                    // an id is not a key
        {"kb01da4cd42d2981d7dc10645b495a1c", 32, false},  // a key one short
        {"", 13, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AdSettings::IsIdentifier(row.text, row.hexDigits), row.good)
            << '"' << row.text << '"';
}

TEST(AdSettings, ShippedSettingsHaveTheirForms) {
    AdSettings s = AdSettings::Load();
    EXPECT_TRUE(AdSettings::IsIdentifier(s.appId, AdSettings::kIdHexDigits));
    EXPECT_TRUE(AdSettings::IsIdentifier(s.appKey, AdSettings::kKeyHexDigits));
    EXPECT_TRUE(AdSettings::IsIdentifier(s.rewardedVideoPlacementId, AdSettings::kIdHexDigits));
    EXPECT_TRUE(AdSettings::IsIdentifier(s.bannerPlacementId, AdSettings::kIdHexDigits));
    // The form checks above would pass if one id had been copied into both fields, so the two are
    // compared as well.
    EXPECT_NE(s.rewardedVideoPlacementId, s.bannerPlacementId);
    // A shipped file with this switched on would leave the game without videos on the local SDK.
    EXPECT_FALSE(s.localSdk.failLoads);
    EXPECT_GT(s.localSdk.videoSeconds, 0);
}

// Every bad file names itself and the field; the key's value never shows in the message.
TEST(AdSettings, BadSettingsNameTheFileAndTheField) {
    // Three valid fields without braces and without the key. A row adds the braces and its own key
    // text, or leaves the key out, as the first row does to get the "is missing" message.
    const std::string good =
        R"("appId": "a838b38e26f600", "rewardedVideoPlacementId": "r0e9d4b9f136fe",
           "bannerPlacementId": "bcdcc19b7aee98")";
    const std::string key = R"("appKey": "kb01da4cd42d2981d7dc10645b495a1cb")";
    struct Row {
        std::string json;
        // Matched as a substring. It holds the quoted field name and, in several rows, the start
        // of the reason, so a missing field and a malformed one are told apart.
        const char* field;  // expected in the message
    };
    // The number 12345678901234 has 14 digits, the length of a good id, so it is refused for its
    // type. The text without its closing brace is broken JSON, while [] is valid JSON but no
    // object.
    const Row rows[] = {
        {"{" + good + "}", "\"appKey\" is missing"},
        {R"({"appKey": "Kb01da4cd42d2981d7dc10645b495a1cb", )" + good + "}", "\"appKey\" must be"},
        {R"({"appId": "a838b38e26f60", "appKey": "kb01da4cd42d2981d7dc10645b495a1cb",
             "rewardedVideoPlacementId": "r0e9d4b9f136fe", "bannerPlacementId": "bcdcc19b7aee98"})",
         "\"appId\" must be"},
        {R"({"appId": "a838b38e26f600", "appKey": "kb01da4cd42d2981d7dc10645b495a1cb",
             "rewardedVideoPlacementId": 12345678901234, "bannerPlacementId": "bcdcc19b7aee98"})",
         "\"rewardedVideoPlacementId\" must be"},
        {R"({"appId": "a838b38e26f600", "appKey": "kb01da4cd42d2981d7dc10645b495a1cb",
             "rewardedVideoPlacementId": "r0e9d4b9f136fe"})",
         "\"bannerPlacementId\" is missing"},
        {"{" + key + ", " + good + R"(, "localSdk": {"loadSeconds": -1}})",
         "\"localSdk.loadSeconds\""},
        {"{" + key + ", " + good + R"(, "localSdk": {"failLoads": "yes"}})",
         "\"localSdk.failLoads\""},
        {"{" + key + ", " + good + R"(, "localSdk": 3})", "\"localSdk\" must be an object"},
        {"{" + key + ", " + good, "not valid JSON"},
        {"[]", "must be a JSON object"},
    };
    for (const Row& row : rows) {
        try {
            AdSettings::Parse(row.json, "/res/Settings/Ads.json");
            // Reached only if Parse returned, so a row that is wrongly accepted fails here and
            // prints its text.
            ADD_FAILURE() << "accepted: " << row.json;
        } catch (const engine::ResourceError& e) {
            std::string what = e.what();
            EXPECT_EQ(e.file(), "/res/Settings/Ads.json");
            EXPECT_NE(what.find(row.field), std::string::npos) << what;
            // The searched text is the key without its first letter and last digit. That way it
            // also catches the row whose key begins with a capital K.
            EXPECT_EQ(what.find("b01da4cd42d2981d7dc10645b495a1c"), std::string::npos) << what;
        }
    }
    AdSettings s = AdSettings::Parse(
        "{" + key + ", " + good +
            R"(, "localSdk": {"loadSeconds": 0, "videoSeconds": 7.5, "failLoads": true}})",
        "x");
    EXPECT_EQ(s.appKey, "kbffb922ab692a3279f282c16024d18e8");
    // Zero is a valid delay; the table above shows -1 being refused.
    EXPECT_EQ(s.localSdk.loadSeconds, 0);
    EXPECT_EQ(s.localSdk.videoSeconds, 7.5);
    EXPECT_TRUE(s.localSdk.failLoads);
    // The section leaves this field out, so it must equal the value of a default-built Settings.
    EXPECT_EQ(s.localSdk.bannerRefreshSeconds, engine::LocalAdSdk::Settings{}.bannerRefreshSeconds);
}

}  // namespace
}  // namespace game
