/*
 * Reads whole files up to a size limit, replaces files through a temporary one, and keeps the
 * folder for persistent data. ReadFile checks the path with stat before SDL opens it, and reports
 * failures as text rather than throwing. The folder and the simulated failure flag are globals
 * shared by all callers.
 */
#include "engine/platform/FileSystem.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {
std::string g_persistent;
bool g_failBeforeRename = false;
}  // namespace

std::optional<std::string> FileSystem::ReadFile(const std::string& path, std::string* problem,
                                                bool* missing, size_t maxBytes) {
    std::string localProblem;
    bool localMissing = false;
    // Bound to locals when the caller passed null, so the code below can write both without
    // checks.
    std::string& why = problem ? *problem : localProblem;
    bool& absent = missing ? *missing : localMissing;
    absent = false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        int err = errno;
        // stat follows links, so a dangling link also gives ENOENT. lstat looks at the link itself
        // and succeeds there, which keeps such a path from counting as missing.
        absent = err == ENOENT && ::lstat(path.c_str(), &st) != 0;
        why = absent ? "not found" : std::string("cannot be read (") + std::strerror(err) + ")";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "is a directory, not a file" : "is not a regular file";
        return std::nullopt;
    }
    auto tooLarge = [&] {
        why = "is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        why = std::string("cannot be opened (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    // Bounded by maxBytes whatever the size said: the file may grow while it is read.
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    size_t got;
    while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) {
        // Tested before appending, so data never holds more than maxBytes; a file of exactly
        // maxBytes still passes.
        if (data.size() + got > maxBytes) {
            SDL_RWclose(rw);
            return tooLarge();
        }
        data.append(buf, got);
    }
    SDL_RWclose(rw);
    return data;
}

bool FileSystem::Exists(const std::string& path) {
    struct stat st {};
    // Only ENOENT and ENOTDIR prove that nothing is there. Other errors, such as a denied folder,
    // count as existing.
    return ::lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool FileSystem::WriteFileAtomic(const std::string& path, const std::string& contents) {
    std::string tmp = path + ".tmp";
    SDL_RWops* rw = SDL_RWFromFile(tmp.c_str(), "wb");
    if (!rw) return false;
    bool ok = SDL_RWwrite(rw, contents.data(), 1, contents.size()) == contents.size();
    // The close comes first in the expression so that it runs even after a short write; it can
    // also report an error of its own when buffered data is flushed.
    ok = SDL_RWclose(rw) == 0 && ok;
    if (ok) {
        // SDL has no flush-to-disk; reopen the file descriptor and fsync it.
        int fd = ::open(tmp.c_str(), O_RDONLY);
        if (fd >= 0) {
            ok = ::fsync(fd) == 0;
            ::close(fd);
        }
    }
    if (ok && g_failBeforeRename) {
        g_failBeforeRename = false;
        return false;  // simulated crash: the temporary file stays, the old file is whole
    }
    // After a failed write the rename is not attempted, so the old file stays in place and only
    // the temporary one is removed.
    if (!ok || !Rename(tmp, path)) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool FileSystem::Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

void FileSystem::FailNextWriteBeforeRename() {
    g_failBeforeRename = true;
}

const std::string& FileSystem::PersistentDataPath() {
    // Looked up on first use, unless a folder was set before; the result is kept for later calls.
    if (g_persistent.empty()) {
        if (char* pref = SDL_GetPrefPath("sinkhole", "sinkhole")) {
            g_persistent = pref;
            SDL_free(pref);
        } else {
            g_persistent = "./";
        }
    }
    return g_persistent;
}

void FileSystem::SetPersistentDataPath(std::string folder) {
    if (folder.empty()) folder.assign(1, '.');  // (not = ".": trips a false GCC 12 -Wrestrict)
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Callers can append a file name directly: "save" becomes "save/", while "save/" is unchanged.
    if (folder.back() != '/') folder += '/';
    g_persistent = std::move(folder);
}

}  // namespace engine
