#pragma once
// All file access of the engine and the game: reads go through SDL_RWops, so packaged
// assets (an Android APK) read the same way as files on a desktop.
#include <optional>
#include <string>

namespace engine {

class FileSystem {
public:
    // Whole file as bytes; nullopt if it cannot be opened.
    static std::optional<std::string> ReadFile(const std::string& path);
    static bool Exists(const std::string& path);

    // Writes atomically: a temporary file in the same folder, flushed to disk, then renamed
    // over `path`. On any failure the old file is left as it was and false is returned.
    static bool WriteFileAtomic(const std::string& path, const std::string& contents);
    // Moves a file (same folder or file system); false on failure.
    static bool Rename(const std::string& from, const std::string& to);

    // The persistent data folder, ending with '/': --data-dir if given, else SDL's
    // per-user preference folder. Created when set.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string folder);

    // Test hook: the next atomic write fails after writing the temporary file and before
    // the rename, as a crash or a full disk would.
    static void FailNextWriteBeforeRename();
};

}  // namespace engine
