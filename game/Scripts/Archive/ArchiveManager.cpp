/*
 * Loads the save record in the constructor, then lets the game change it in memory. Of the methods
 * that change a field, only PlayADArea also writes the file; the others rely on a later
 * SaveData2Local or SaveIfChanged. written_ holds the text last known to match the file, and
 * saveBlocked_ turns every write away once a bad file could not be moved.
 */
#include "game/Scripts/Archive/ArchiveManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/FileSystem.h"

namespace game {
namespace {

// The record's counters are 32-bit and wrap like the game's integers rather than
// overflowing into undefined behaviour.
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// A record is about 150 bytes; anything near this is not one.
constexpr size_t kMaxSaveBytes = size_t{1} << 20;

void WarnSave(const std::string& message) {
    std::fprintf(stderr, "sinkhole: warning: %s\n", message.c_str());
}

}  // namespace

ArchiveManager::ArchiveManager() {
    path = engine::FileSystem::PersistentDataPath() + "MyArchive.txt";
    std::string problem;
    bool missing = false;
    std::optional<std::string> text =
        engine::FileSystem::ReadFile(path, &problem, &missing, kMaxSaveBytes);
    if (!text) {
        if (missing) {  // first start
            archiveData = ArchiveData();
            SaveData2Local();
        } else {
            KeepAside("cannot be read (it " + problem + ")", ArchiveData());
        }
        return;
    }
    std::string mismatch;
    std::optional<ArchiveData> read = ArchiveData::FromJson(*text, problem, &mismatch);
    if (!read)
        KeepAside("cannot be read (" + problem + ")", ArchiveData());
    else if (!mismatch.empty())
        KeepAside("does not match the record (" + mismatch + "); its other fields are used",
                  std::move(*read));
    else {
        archiveData = std::move(*read);
        // Serialised again rather than copied from the file's text, so that different spacing or
        // member order in the file does not count as a change.
        written_ = archiveData.ToJson();
    }
}

// The rename has to succeed before anything is saved, as SaveData2Local replaces whatever is at
// path. If it fails, even a partly usable `record` is dropped for a fresh one.
void ArchiveManager::KeepAside(const std::string& problem, ArchiveData record) {
    std::string aside = path + ".corrupt";
    for (int n = 1; engine::FileSystem::Exists(aside); ++n)
        aside = path + ".corrupt." + std::to_string(n);
    if (!engine::FileSystem::Rename(path, aside)) {
        // Keep the player's file where it is rather than write over it.
        archiveData = ArchiveData();
        saveBlocked_ = true;
        WarnSave(
            "save file " + path + " " + problem +
            ", nor can it be moved aside; playing on a fresh record that is not saved over it");
        return;
    }
    archiveData = std::move(record);
    WarnSave("save file " + path + " " + problem + "; kept it as " + aside);
    SaveData2Local();
}

bool ArchiveManager::SaveData2Local() {
    if (saveBlocked_) {
        WarnSave("not saving over " + path + ", which could not be kept aside");
        return false;
    }
    std::string text = archiveData.ToJson();
    if (engine::FileSystem::WriteFileAtomic(path, text)) {
        // Set only after a successful write, so after a failed one SaveIfChanged still sees a
        // difference and tries again.
        written_ = std::move(text);
        return true;
    }
    WarnSave("could not write save file " + path + "; the previous file is unchanged");
    return false;
}

bool ArchiveManager::SaveIfChanged() {
    // While saving is blocked written_ stays empty, so this reaches SaveData2Local and returns
    // false on each call.
    return archiveData.ToJson() == written_ || SaveData2Local();
}

bool ArchiveManager::RecordScore(int32_t score) {
    if (score <= archiveData.maxScore) return false;
    archiveData.maxScore = score;
    return true;
}

void ArchiveManager::AddCoin(int32_t count) {
    archiveData.coins = WrappingAdd(archiveData.coins, count);
}

void ArchiveManager::AddPlayCount() {
    archiveData.playCount = WrappingAdd(archiveData.playCount, 1);
}

void ArchiveManager::PlayADArea(int areaIndex) {
    size_t index = static_cast<size_t>(areaIndex);
    // at() checks the range before the unchecked access below: with four areas an index of 4
    // throws std::out_of_range, and so does -1, which converts to a huge size_t.
    if (archiveData.playADArea.at(index)) return;
    archiveData.playADArea[index] = true;
    SaveData2Local();
}

void ArchiveManager::AddSwallowGeckoCount() {
    archiveData.swallowGeckoCount = WrappingAdd(archiveData.swallowGeckoCount, 1);
}

void ArchiveManager::AddSwallowBuildingCount() {
    archiveData.swallowBuildingCount = WrappingAdd(archiveData.swallowBuildingCount, 1);
}

void ArchiveManager::AddSwallowVehicleCount() {
    archiveData.swallowVehicleCount = WrappingAdd(archiveData.swallowVehicleCount, 1);
}

float ArchiveManager::OneTurnTime() const {
    // Multiplied as unsigned, where overflow is defined. With a base of 90 seconds, three turns
    // played give 180 and five give 240, the cap.
    int32_t extra = static_cast<int32_t>(30u * static_cast<uint32_t>(archiveData.playCount));
    return std::min(240.0f, playerData.originGameTimeOneTurn + static_cast<float>(extra));
}

}  // namespace game
