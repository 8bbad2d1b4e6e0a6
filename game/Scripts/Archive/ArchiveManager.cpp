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

void Warn(const std::string& message) {
    std::fprintf(stderr, "sinkhole: warning: %s\n", message.c_str());
}

}  // namespace

ArchiveManager::ArchiveManager() {
    path = engine::FileSystem::PersistentDataPath() + "MyArchive.txt";
    std::optional<std::string> text = engine::FileSystem::ReadFile(path);
    if (!text) {
        // First start (or a file that cannot even be opened, which the save below reports).
        archiveData = ArchiveData();
        SaveData2Local();
        return;
    }
    std::string problem;
    if (std::optional<ArchiveData> read = ArchiveData::FromJson(*text, problem)) {
        archiveData = std::move(*read);
        return;
    }
    ReplaceUnreadable(problem);
}

void ArchiveManager::ReplaceUnreadable(const std::string& problem) {
    std::string aside = path + ".corrupt";
    for (int n = 1; engine::FileSystem::Exists(aside); ++n)
        aside = path + ".corrupt." + std::to_string(n);
    archiveData = ArchiveData();
    if (!engine::FileSystem::Rename(path, aside)) {
        // Keep the player's file where it is rather than write over it.
        Warn("save file " + path + " cannot be read (" + problem +
             ") nor moved aside; playing on a fresh record that is not saved over it");
        return;
    }
    Warn("save file " + path + " cannot be read (" + problem + "); kept it as " + aside +
         " and started a fresh record");
    SaveData2Local();
}

bool ArchiveManager::SaveData2Local() {
    if (engine::FileSystem::WriteFileAtomic(path, archiveData.ToJson())) return true;
    Warn("could not write save file " + path + "; the previous file is unchanged");
    return false;
}

void ArchiveManager::AddCoin(int32_t count) {
    archiveData.coins = WrappingAdd(archiveData.coins, count);
}

void ArchiveManager::AddPlayCount() {
    archiveData.playCount = WrappingAdd(archiveData.playCount, 1);
}

void ArchiveManager::PlayADArea(int areaIndex) {
    size_t index = static_cast<size_t>(areaIndex);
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
    int32_t extra = static_cast<int32_t>(30u * static_cast<uint32_t>(archiveData.playCount));
    return std::min(240.0f, playerData.originGameTimeOneTurn + static_cast<float>(extra));
}

}  // namespace game
