#pragma once
// RecordFile: one small JSON record file in the persistent data folder, kept by the rules
// of the save: writes are atomic (a temporary file in the same folder, flushed, renamed),
// and a file that exists but cannot be read is never overwritten in place: it is kept aside
// as "<name>.corrupt" (or ".corrupt.1", ".corrupt.2", ... when taken) with a warning on
// standard error. When even that fails the file stays where it is and this RecordFile
// refuses to write over it for the rest of the run. Main thread only; writes are
// synchronous.
#include <optional>
#include <string>

namespace game {

class RecordFile {
public:
    // `fileName` in the persistent data folder; `kind` names it in warnings ("save file").
    RecordFile(const std::string& fileName, std::string kind);

    const std::string& path() const { return path_; }
    // The whole file, or nullopt. Then `missing` tells whether nothing is at the path (the
    // only case that may start a fresh record silently); otherwise `problem` says why the
    // file cannot be read and it is to be kept aside.
    std::optional<std::string> Read(std::string* problem, bool* missing) const;
    // Moves an unreadable file aside (see above); `problem` says what was wrong with it.
    // False when it could not be moved (the file then stays and is not written over).
    bool KeepAside(const std::string& problem);
    // Replaces the file with `text`. False (with a warning) when the write failed or the
    // file may not be written over; the old file is then unchanged.
    bool Write(const std::string& text);

private:
    std::string path_;
    std::string kind_;
    bool writable_ = true;
};

}  // namespace game
