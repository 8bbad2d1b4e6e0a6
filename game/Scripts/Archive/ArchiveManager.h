#pragma once
// ArchiveManager: the save record "MyArchive.txt" in the persistent data folder, held in
// memory for the run and written back when an area is unlocked and when a turn ends.
//
// Writes are atomic (a temporary file in the same folder, flushed, renamed over the old
// one), so an interrupted save leaves the previous file whole. A file that exists but
// cannot be read is never overwritten in place: it is kept aside as
// "MyArchive.txt.corrupt" (or ".corrupt.1", ".corrupt.2", ... when taken), a fresh record
// is used and saved, and a warning goes to standard error, whatever the debug log says.
// Main thread only; writes are synchronous.
#include <cstdint>
#include <string>

#include "game/Scripts/Archive/ArchiveData.h"
#include "game/Scripts/Player/PlayerData.h"

namespace game {

class ArchiveManager {
public:
    ArchiveData archiveData;
    std::string path;  // full path of the save file
    PlayerData playerData;

    // Reads the save file, or writes the default record on a first start.
    ArchiveManager();

    // Replaces the file with archiveData. False (with a warning on standard error) when the
    // write failed; the old file is then unchanged.
    bool SaveData2Local();
    // Memory only.
    void AddCoin(int32_t count);
    void AddPlayCount();
    // Unlocks an area and saves at once; nothing when it is already open.
    void PlayADArea(int areaIndex);
    void AddSwallowGeckoCount();
    void AddSwallowBuildingCount();
    void AddSwallowVehicleCount();
    // Seconds of a turn: 90 plus 30 per turn already played, at most 240.
    float OneTurnTime() const;
    int32_t GetCoinCount() const { return archiveData.coins; }

private:
    void ReplaceUnreadable(const std::string& problem);
};

}  // namespace game
