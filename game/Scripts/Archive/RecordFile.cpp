/*
 * Reads, sets aside and replaces one file, passing its text through unparsed. The caller judges
 * the text: when reading or parsing fails it calls KeepAside and, if that succeeds, Write. A
 * failed KeepAside clears writable_, which is not set again, so later writes are refused.
 */
#include "game/Scripts/Archive/RecordFile.h"

#include <cstdio>

#include "engine/platform/FileSystem.h"

namespace game {
namespace {
void Warn(const std::string& message) {
    std::fprintf(stderr, "sinkhole: warning: %s\n", message.c_str());
}
}  // namespace

RecordFile::RecordFile(const std::string& fileName, std::string kind)
    : path_(engine::FileSystem::PersistentDataPath() + fileName), kind_(std::move(kind)) {}

std::optional<std::string> RecordFile::Read(std::string* problem, bool* missing) const {
    // A record file is a few hundred bytes; anything near this is not one.
    constexpr size_t kMaxRecordBytes = size_t{1} << 20;
    return engine::FileSystem::ReadFile(path_, problem, missing, kMaxRecordBytes);
}

bool RecordFile::KeepAside(const std::string& problem) {
    std::string aside = path_ + ".corrupt";
    // Looks for the first free name so that a file kept earlier is not replaced: with .corrupt and
    // .corrupt.1 both present, n reaches 2 and .corrupt.2 is used.
    for (int n = 1; engine::FileSystem::Exists(aside); ++n)
        aside = path_ + ".corrupt." + std::to_string(n);
    if (!engine::FileSystem::Rename(path_, aside)) {
        // Keep the player's file where it is rather than write over it.
        writable_ = false;
        Warn(kind_ + " " + path_ + " cannot be read (" + problem +
             ") nor moved aside; playing on a fresh record that is not saved over it");
        return false;
    }
    Warn(kind_ + " " + path_ + " cannot be read (" + problem + "); kept it as " + aside +
         " and started a fresh record");
    return true;
}

bool RecordFile::Write(const std::string& text) {
    // writable_ is tested first, so a file that could not be moved is not touched.
    if (writable_ && engine::FileSystem::WriteFileAtomic(path_, text)) return true;
    Warn("could not write " + kind_ + " " + path_ + "; the previous file is unchanged");
    return false;
}

}  // namespace game
