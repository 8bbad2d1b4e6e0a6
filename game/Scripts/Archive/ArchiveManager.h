#pragma once
// ArchiveManager: the save record "MyArchive.txt" in the persistent data folder, held in
// memory for the run and written back when an area is unlocked and when a turn ends.
//
// Writes are atomic (a temporary file in the same folder, flushed, renamed over the old
// one), so an interrupted save leaves the previous file whole. Only a save file that does
// not exist starts a fresh record silently. Anything else at that path that cannot be
// used as it stands is never overwritten in place: it is kept aside as
// "MyArchive.txt.corrupt" (or ".corrupt.1", ".corrupt.2", ... when taken; taken means
// anything is there, readable or not) and a warning goes to standard error, whatever the
// debug log says:
//   - unreadable (no permission, a folder, a FIFO, too large) or not a record (empty, cut
//     short, not JSON, a field of the wrong type): a fresh record is used and saved;
//   - a record with members missing or unknown (a damaged key): the fields that are there
//     are used, defaults for the rest, and saved.
// When the file cannot even be moved aside, the game plays on a fresh record and never
// saves over the file.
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
    // write failed or the file could not be kept aside at start; the old file is then
    // unchanged.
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
    // Moves the file aside and saves `record` in its place; when it cannot be moved,
    // plays on a fresh record and blocks saving.
    void KeepAside(const std::string& problem, ArchiveData record);

    bool saveBlocked_ = false;  // the player's file could not be moved aside
    std::string written_;  // the record's text as last read or written
};

}  // namespace game
