/*
 * Checks how the player's settings reach a JSON file and come back from it: when a setter changes
 * a value, when the file on disk cannot be used and when a write fails. Each test has its own
 * temporary directory, set as the persistent data path before a SettingsManager is built, because
 * the constructor already loads from there. Building a second manager on the same directory plays
 * the part of the next launch.
 */
#include "game/Scripts/Archive/SettingsManager.h"

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileSystem::SetPersistentDataPath(dir.path().string()); }
    std::string File() const { return dir.File("MySettings.txt"); }

    test::TempDir dir;
};

TEST_F(SettingsTest, DefaultsUntilAChangeThenTheFileRoundTrips) {
    {
        SettingsManager settings;
        EXPECT_EQ(settings.path(), File());
        EXPECT_EQ(settings.settingsData, SettingsData{});
        EXPECT_FALSE(std::filesystem::exists(File()));  // nothing chosen, nothing written
        int heard = 0;
        settings.ChangedAction.Add([&](const SettingsData&) { ++heard; });
        settings.SetSound(false);
        settings.SetVibration(false);
        settings.SetVibration(false);  // no change: no write, no call
        EXPECT_EQ(heard, 2);
        EXPECT_EQ(test::ReadAll(File()), R"({"sound":false,"music":true,"vibration":false})");
        // The new text goes to a .tmp sibling before it is renamed into place, so none may remain
        // once a setter has returned.
        EXPECT_FALSE(std::filesystem::exists(File() + ".tmp"));
    }
    // The first manager is gone by now, so these values can only come from the file.
    SettingsManager next;
    EXPECT_FALSE(next.settingsData.sound);
    EXPECT_TRUE(next.settingsData.music);
    EXPECT_FALSE(next.settingsData.vibration);
    // The save record is not touched by any of it.
    EXPECT_FALSE(std::filesystem::exists(dir.File("MyArchive.txt")));
}

TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideAndTheDefaultsWrittenInItsPlace) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut short", R"({"sound":fal)"},
        {"not an object", "[true]"},
        {"not a boolean", R"({"vibration":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, or the .corrupt copy of the previous case could satisfy the
        // checks below.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        test::WriteAll(File(), c.text);
        // Capturing has to begin before the constructor, which prints the warning while it loads.
        testing::internal::CaptureStderr();
        SettingsManager settings;
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings.settingsData, SettingsData{});
        EXPECT_EQ(test::ReadAll(File() + ".corrupt"), c.text);
        EXPECT_EQ(test::ReadAll(File()), SettingsData{}.ToJson());
        EXPECT_NE(warning.find("MySettings.txt.corrupt"), std::string::npos) << warning;
    }
}

TEST_F(SettingsTest, AFailedWriteLeavesTheOldFileWhole) {
    SettingsManager settings;
    settings.SetMusic(false);
    const std::string before = test::ReadAll(File());
    engine::FileSystem::FailNextWriteBeforeRename();
    testing::internal::CaptureStderr();
    settings.SetSound(false);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not write settings file"),
              std::string::npos);
    EXPECT_EQ(test::ReadAll(File()), before);
    // Music is on by default, so reading false here shows that the surviving file still parses and
    // holds the earlier change.
    EXPECT_FALSE(SettingsManager().settingsData.music);
}

}  // namespace
}  // namespace game
