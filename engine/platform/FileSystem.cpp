#include "engine/platform/FileSystem.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace engine {
namespace {
std::string g_persistent;
bool g_failBeforeRename = false;
}  // namespace

std::optional<std::string> FileSystem::ReadFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string data;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        data.resize(static_cast<size_t>(size));
        size_t got = SDL_RWread(rw, data.data(), 1, data.size());
        data.resize(got);
    } else {
        char buf[4096];
        size_t got;
        while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) data.append(buf, got);
    }
    SDL_RWclose(rw);
    return data;
}

bool FileSystem::Exists(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

bool FileSystem::WriteFileAtomic(const std::string& path, const std::string& contents) {
    std::string tmp = path + ".tmp";
    SDL_RWops* rw = SDL_RWFromFile(tmp.c_str(), "wb");
    if (!rw) return false;
    bool ok = SDL_RWwrite(rw, contents.data(), 1, contents.size()) == contents.size();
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

void FileSystem::FailNextWriteBeforeRename() { g_failBeforeRename = true; }

const std::string& FileSystem::PersistentDataPath() {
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
    if (folder.back() != '/') folder += '/';
    g_persistent = std::move(folder);
}

}  // namespace engine
