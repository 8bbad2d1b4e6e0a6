#include "game/Scripts/Archive/ArchiveManager.h"

#include <algorithm>

namespace game {
namespace {

// The record's counters are 32-bit and wrap like the game's integers rather than
// overflowing into undefined behaviour.
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

ArchiveManager::ArchiveManager() : file_("MyArchive.txt", "save file") {
    path = file_.path();
    std::optional<std::string> text = file_.Read();
    if (!text) {
        // First start (or a file that cannot even be opened, which the save below reports).
        archiveData = ArchiveData();
        SaveData2Local();
        return;
    }
    std::string problem;
    if (std::optional<ArchiveData> read = ArchiveData::FromJson(*text, problem)) {
        archiveData = std::move(*read);
        written_ = archiveData.ToJson();
        return;
    }
    archiveData = ArchiveData();
    if (file_.KeepAside(problem)) SaveData2Local();
}

bool ArchiveManager::SaveData2Local() {
    std::string text = archiveData.ToJson();
    if (!file_.Write(text)) return false;
    written_ = std::move(text);
    return true;
}

bool ArchiveManager::SaveIfChanged() {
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
