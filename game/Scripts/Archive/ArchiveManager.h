#pragma once
// ArchiveManager: the save record "MyArchive.txt" in the persistent data folder, held in
// memory for the run and written back when an area is unlocked and when a turn ends.
//
// The file follows RecordFile's rules: atomic writes, so an interrupted save leaves the
// previous file whole, and a file that exists but cannot be read is kept aside as
// "MyArchive.txt.corrupt" (".corrupt.1", ...), a fresh record is used and saved, and a
// warning goes to standard error, whatever the debug log says.
// Main thread only; writes are synchronous.
#include <cstdint>
#include <string>

#include "game/Scripts/Archive/ArchiveData.h"
#include "game/Scripts/Archive/RecordFile.h"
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
    // Saves when the record differs from what was last read or written (the game saves
    // this way when it is paused or sent to the background). False only when a needed
    // write failed.
    bool SaveIfChanged();
    // maxScore = `score` when it beats it (memory only); true then.
    bool RecordScore(int32_t score);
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
    RecordFile file_;
    std::string written_;  // the record's text as last read or written
};

}  // namespace game
