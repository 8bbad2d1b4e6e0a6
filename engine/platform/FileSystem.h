#pragma once
// All file access of the engine and the game: reads go through SDL_RWops, so packaged
// assets (an Android APK) read the same way as files on a desktop.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class FileSystem {
public:
    // Largest file any loader reads (bytes); a bigger one is refused, not allocated.
    static constexpr size_t kMaxReadBytes = size_t{64} << 20;

    // Whole file as bytes. Only a regular file of at most `maxBytes` is read: a folder, a
    // FIFO, a device or a link to one is refused without opening it (a FIFO would block).
    // On failure: nullopt, `problem` gets one line ("not found", "is a directory", ...)
    // and `missing` tells whether nothing at all is at `path` (the only failure that
    // may be taken as "no file yet").
    static std::optional<std::string> ReadFile(const std::string& path,
                                               std::string* problem = nullptr,
                                               bool* missing = nullptr,
                                               size_t maxBytes = kMaxReadBytes);
    // Whether anything (file, folder, dangling link) is at `path`. Asks the file system;
    // never opens, so an unreadable file exists too.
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
