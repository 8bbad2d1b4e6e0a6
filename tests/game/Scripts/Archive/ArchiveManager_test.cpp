/*
 * Checks how the player's record is loaded, saved and rescued, using real files in a temporary
 * folder. Constructing an ArchiveManager is itself the load: it reads the save file, or writes a
 * default one, and moves aside a file it cannot fully use. Tests therefore prepare the file first,
 * construct a manager, then compare the bytes on disk, the record in memory and the warning on
 * stderr. A second manager on the same folder stands for a restart of the game.
 */
#include "game/Scripts/Archive/ArchiveManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "engine/platform/FileSystem.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

// The exact text of a fresh save. Tests compare it byte for byte, so a change in member order,
// spacing or defaults shows up here. Only the first area starts open.
constexpr const char* kFirstStart =
    R"({"maxScore":0,"swallowBuildingCount":0,"swallowVehicleCount":0,"swallowGeckoCount":0,"coins":0,"playCount":0,"playADArea":[true,false,false,false]})";

class ArchiveTest : public ::testing::Test {
protected:
    // Must run before a test builds its manager, whose constructor already uses this path to find
    // the save.
    void SetUp() override { engine::FileSystem::SetPersistentDataPath(dir.path().string()); }
    std::string SaveFile() const { return dir.File("MyArchive.txt"); }
    // Reads the disk anew on each call, so it shows what a restart would find, not what a manager
    // holds in memory.
    std::string SaveText() const { return test::ReadAll(SaveFile()); }

    test::TempDir dir;
};

TEST_F(ArchiveTest, FirstStartWritesTheDefaultRecordExactly) {
    ArchiveManager archive;
    EXPECT_EQ(archive.path, SaveFile());
    EXPECT_EQ(SaveText(), kFirstStart);
    EXPECT_EQ(archive.OneTurnTime(), 90.0f);
    EXPECT_EQ(archive.GetCoinCount(), 0);
    // Saves go to a temporary name and are then renamed; a finished save leaves no such file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(SaveFile() + ".tmp"));
}

TEST_F(ArchiveTest, RecordSurvivesASaveAndARestart) {
    {
        ArchiveManager archive;
        archive.AddCoin(1234);
        archive.AddPlayCount();
        archive.AddPlayCount();
        archive.AddSwallowBuildingCount();
        archive.AddSwallowVehicleCount();
        archive.AddSwallowVehicleCount();
        archive.AddSwallowGeckoCount();
        archive.PlayADArea(3);  // saves everything above as well
    }
    EXPECT_EQ(
        SaveText(),
        R"({"maxScore":0,"swallowBuildingCount":1,"swallowVehicleCount":2,"swallowGeckoCount":1,"coins":1234,"playCount":2,"playADArea":[true,false,false,true]})");
    // The first manager is gone by now, so these values can only come from the file.
    ArchiveManager again;
    const ArchiveData& d = again.archiveData;
    EXPECT_EQ(d.coins, 1234);
    EXPECT_EQ(d.playCount, 2);
    EXPECT_EQ(d.swallowBuildingCount, 1);
    EXPECT_EQ(d.swallowVehicleCount, 2);
    EXPECT_EQ(d.swallowGeckoCount, 1);
    EXPECT_EQ(d.playADArea, (std::vector<bool>{true, false, false, true}));
}

TEST_F(ArchiveTest, RecordWithMissingOrUnknownMembersIsUsedAndItsBytesKeptAside) {
    struct Case {
        const char* what;
        std::string text;
        int32_t coins, playCount;
    };
    // Members that are absent fall back to their defaults: "coils" is not "coins", so coins is 0
    // while playCount 3 is still read. The text inserted at index 1 lands just after the opening
    // brace, leaving the rest a normal record.
    const Case cases[] = {
        {"damaged key",
         R"({"maxScore":0,"swallowBuildingCount":0,"swallowVehicleCount":0,"swallowGeckoCount":0,"coils":512,"playCount":3,"playADArea":[true,true,false,false]})",
         0, 3},
        {"members missing", R"({"coins":7})", 7, 0},
        {"member added", std::string(kFirstStart).insert(1, R"("future":{"x":1},)"), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the copy kept by the previous case; otherwise this one would be stored under a
        // numbered name and the checks would read the wrong file.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        test::WriteAll(SaveFile(), c.text);

        testing::internal::CaptureStderr();
        ArchiveManager archive;
        std::string warning = testing::internal::GetCapturedStderr();

        EXPECT_EQ(test::ReadAll(SaveFile() + ".corrupt"), c.text);
        EXPECT_EQ(archive.archiveData.coins, c.coins);
        EXPECT_EQ(archive.archiveData.playCount, c.playCount);
        // The save is rewritten from the record in memory, so unknown members survive only in the
        // copy set aside.
        EXPECT_EQ(SaveText(), archive.archiveData.ToJson());
        EXPECT_NE(warning.find("MyArchive.txt.corrupt"), std::string::npos) << warning;
    }
    // A file with exactly the seven members is read and left as it is.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    // Characters 86 to 90 of the first case are the damaged key "coils". Swapping in "coins" gives
    // a complete record, which loads 512 without a warning.
    test::WriteAll(SaveFile(), cases[0].text.substr(0, 86) + "coins" + cases[0].text.substr(91));
    testing::internal::CaptureStderr();
    EXPECT_EQ(ArchiveManager().archiveData.coins, 512);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(SaveFile() + ".corrupt"));
}

// Whatever stands at the save path and cannot be read is kept, never taken for a first start.
TEST_F(ArchiveTest, SaveFileThatCannotBeReadIsKeptAsideNotReplacedInPlace) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // Each entry defeats a plain read in its own way: opening a FIFO can block until a writer
    // comes, /dev/zero never ends, and the last text is 2 MiB. The folder has a child, so it
    // cannot be removed as an empty one.
    std::vector<Case> cases = {
        {"a folder", [](const std::string& f) { std::filesystem::create_directories(f + "/x"); }},
        {"a FIFO", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        {"a link to a device",
         [](const std::string& f) { std::filesystem::create_symlink("/dev/zero", f); }},
        {"too large", [](const std::string& f) { test::WriteAll(f, std::string(2 << 20, ' ')); }},
    };
    if (geteuid() != 0)  // root reads a file of mode 000
        cases.push_back({"no permission", [](const std::string& f) {
                             test::WriteAll(f, kFirstStart);
                             std::filesystem::permissions(f, std::filesystem::perms::none);
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        c.make(SaveFile());

        testing::internal::CaptureStderr();
        ArchiveManager archive;
        std::string warning = testing::internal::GetCapturedStderr();

        // symlink_status looks at the entry itself and does not follow a link. Contents are not
        // compared, as several of these cannot be read to an end.
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::symlink_status(SaveFile() + ".corrupt")));
        EXPECT_EQ(SaveText(), kFirstStart);
        EXPECT_NE(warning.find("cannot be read"), std::string::npos) << warning;
        EXPECT_NE(warning.find("MyArchive.txt.corrupt"), std::string::npos) << warning;
    }
}

TEST_F(ArchiveTest, UnlockingAnOpenAreaWritesNothing) {
    ArchiveManager archive;
    archive.AddCoin(5);  // in memory only
    archive.PlayADArea(0);
    // Area 0 is already open, so the call skips the save and the 5 coins stay in memory. Opening
    // area 1 below writes the whole record, coins included; repeating it changes nothing.
    EXPECT_EQ(SaveText(), kFirstStart);
    archive.PlayADArea(1);
    archive.PlayADArea(1);
    EXPECT_EQ(
        SaveText(),
        R"({"maxScore":0,"swallowBuildingCount":0,"swallowVehicleCount":0,"swallowGeckoCount":0,"coins":5,"playCount":0,"playADArea":[true,true,false,false]})");
}

TEST_F(ArchiveTest, TurnLengthGrowsWithTurnsPlayedUpTo240) {
    // 90 seconds plus 30 for each turn played: 4 turns give 210 and 5 give 240. A sixth would make
    // 270, but the cap holds it at 240.
    const std::pair<int, float> cases[] = {{0, 90},  {1, 120}, {4, 210},
                                           {5, 240}, {6, 240}, {1000, 240}};
    ArchiveManager archive;
    for (auto [playCount, seconds] : cases) {
        archive.archiveData.playCount = playCount;
        EXPECT_EQ(archive.OneTurnTime(), seconds) << "playCount " << playCount;
    }
}

TEST_F(ArchiveTest, UnreadableFileIsKeptAsideAndReplaced) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Unlike a record with missing members, none of these is used even in part. 4294967296 is 2 to
    // the 32nd, which would wrap to 0 if narrowed to 32 bits without a range check. The cut at 60
    // characters falls between a key and its colon.
    const Case cases[] = {
        {"empty", ""},
        {"cut short", std::string(kFirstStart).substr(0, 60)},
        {"not JSON", "coins=5"},
        {"not an object", "[0,0,0]"},
        {"string for a number", R"({"coins":"12"})"},
        {"fraction", R"({"playCount":1.5})"},
        {"out of range", R"({"coins":4294967296})"},
        {"areas not booleans", R"({"playADArea":[1,0,0,0]})"},
        {"too few areas", R"({"playADArea":[true,true]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        test::WriteAll(SaveFile(), c.text);

        testing::internal::CaptureStderr();
        ArchiveManager archive;
        std::string warning = testing::internal::GetCapturedStderr();

        EXPECT_EQ(test::ReadAll(SaveFile() + ".corrupt"), c.text);  // the player's bytes, kept
        EXPECT_EQ(SaveText(), kFirstStart);
        EXPECT_EQ(archive.archiveData.coins, 0);
        EXPECT_EQ(archive.archiveData.playCount, 0);
        EXPECT_NE(warning.find("MyArchive.txt.corrupt"), std::string::npos) << warning;
    }
}

TEST_F(ArchiveTest, KeptAsideFilesAreNumberedAndNeverOverwritten) {
    test::WriteAll(SaveFile() + ".corrupt", "first");
    test::WriteAll(SaveFile() + ".corrupt.1", "second");
    // Both earlier names are taken, so this text must go to the next free number, 2.
    test::WriteAll(SaveFile(), "third");
    testing::internal::CaptureStderr();
    ArchiveManager archive;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(test::ReadAll(SaveFile() + ".corrupt"), "first");
    EXPECT_EQ(test::ReadAll(SaveFile() + ".corrupt.1"), "second");
    EXPECT_EQ(test::ReadAll(SaveFile() + ".corrupt.2"), "third");
    EXPECT_EQ(SaveText(), kFirstStart);
}

// An earlier copy that cannot be opened still counts as taken.
TEST_F(ArchiveTest, KeptAsideCopyThatCannotBeOpenedIsNotOverwritten) {
    // A link to a missing target: a check that follows links would report the name as free. The
    // FIFO holds the next name, and trying to open it could block.
    std::filesystem::create_symlink(dir.File("gone"), SaveFile() + ".corrupt");
    ASSERT_EQ(mkfifo((SaveFile() + ".corrupt.1").c_str(), 0600), 0);
    test::WriteAll(SaveFile(), "third");
    testing::internal::CaptureStderr();
    ArchiveManager archive;
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_symlink(SaveFile() + ".corrupt"));
    EXPECT_TRUE(std::filesystem::is_fifo(SaveFile() + ".corrupt.1"));
    EXPECT_EQ(test::ReadAll(SaveFile() + ".corrupt.2"), "third");
}

TEST_F(ArchiveTest, SaveInterruptedBeforeItsRenameLeavesTheOldFileWhole) {
    {
        ArchiveManager archive;
        archive.AddCoin(40);
        ASSERT_TRUE(archive.SaveData2Local());
        archive.AddCoin(60);
        // Affects one write only, which is why the later saves succeed.
        engine::FileSystem::FailNextWriteBeforeRename();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(archive.SaveData2Local());
        EXPECT_NE(testing::internal::GetCapturedStderr().find("could not write"),
                  std::string::npos);
    }
    // The next start reads the last complete save, and its own saves go through.
    ArchiveManager next;
    // The 60 coins were added in memory but never reached the disk, so the restart finds 40, not
    // 100.
    EXPECT_EQ(next.archiveData.coins, 40);
    next.AddCoin(1);
    EXPECT_TRUE(next.SaveData2Local());
    EXPECT_EQ(ArchiveManager().archiveData.coins, 41);
}

TEST_F(ArchiveTest, SaveIfChangedWritesOnlyAChangedRecord) {
    ArchiveManager archive;
    // Removing the file makes a write visible: if the next call saved anything, the file would be
    // back. Having nothing to save still counts as success.
    std::filesystem::remove(SaveFile());
    EXPECT_TRUE(archive.SaveIfChanged());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));  // unchanged since the first-start write
    archive.AddSwallowBuildingCount();
    EXPECT_TRUE(archive.SaveIfChanged());
    EXPECT_EQ(ArchiveManager().archiveData.swallowBuildingCount, 1);
}

TEST_F(ArchiveTest, RecordScoreKeepsTheBest) {
    ArchiveManager archive;
    // Played in order against the best so far: 300 beats the initial 0, equalling it does not
    // count as a new best, and 500 does.
    const std::pair<int32_t, bool> turns[] = {{300, true}, {200, false}, {300, false}, {500, true}};
    for (auto [score, beats] : turns) EXPECT_EQ(archive.RecordScore(score), beats) << score;
    EXPECT_EQ(archive.archiveData.maxScore, 500);
    EXPECT_EQ(SaveText(), kFirstStart);  // memory only
}

}  // namespace
}  // namespace game
