/*
 * Maps resource paths to files under one root folder shared by the whole process, and reads text
 * and JSON from them. Text lookups build their names through FilePath, which judges a path by its
 * spelling alone; CheckPath also follows symbolic links through ResolvesInsideRoot. ReadDataAsset
 * parses a file first and then lets a caller's function pick the values out of it.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/platform/FileSystem.h"

namespace engine {
namespace {
// The static is filled on first use, so the environment is read once and later changes to it have
// no effect; only SetRoot moves the root. An empty variable counts as unset.
std::string& RootRef() {
    static std::string root = [] {
        if (const char* env = std::getenv("SINKHOLE_RESOURCES"); env && *env)
            return std::string(env);
        return std::string(SINKHOLE_RESOURCE_ROOT);
    }();
    return root;
}
}  // namespace

const std::string& Resources::Root() {
    return RootRef();
}

// Trailing slashes go because the other methods append "/" themselves: "res//" becomes "res",
// while a lone "/" is kept.
void Resources::SetRoot(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    RootRef() = std::move(folder);
    // Prefabs cached from the old root must not answer for the same paths under the new one.
    PrefabLoader::ClearCache();
}

namespace {

// Why `path` cannot be a resource path, or nullptr.
const char* LexicalProblem(const std::string& path) {
    if (!path.empty() && path[0] == '/') return "is absolute";
    // The system's file calls take C strings, so a NUL would cut the name short and open a
    // different file.
    if (path.find('\0') != std::string::npos) return "holds a NUL character";
    // Whole steps between slashes are compared, so "a/../b" is refused while "a..b" passes.
    for (size_t at = 0; at <= path.size();) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        if (path.compare(at, end - at, "..") == 0) return "has a \"..\" step";
        at = end + 1;
    }
    return nullptr;
}

std::string Quoted(const std::string& path) {
    // Keeps error messages short: 81 characters or more become the first 77 plus "...", 80 in all.
    std::string shown = path.size() > 80 ? path.substr(0, 77) + "..." : path;
    return "\"" + shown + "\"";
}

}  // namespace

std::string Resources::FilePath(const std::string& path, const char* extension) {
    std::string file = Root() + "/" + path + extension;
    if (const char* problem = LexicalProblem(path))
        throw ResourceError(file, "resource path " + Quoted(path) +
                                      " leads outside the resource root (it " + problem + ")");
    return file;
}

void Resources::CheckPath(const std::string& path, const std::string& holder) {
    if (const char* problem = LexicalProblem(path))
        throw ResourceError(holder, "resource path " + Quoted(path) +
                                        " leads outside the resource root (it " + problem + ")");
    if (!ResolvesInsideRoot(Root() + "/" + path))
        throw ResourceError(holder, "resource path " + Quoted(path) +
                                        " leads outside the resource root through a link");
}

bool Resources::ResolvesInsideRoot(const std::string& file) {
    const std::string& root = Root();
    if (file.compare(0, root.size() + 1, root + "/") != 0) return true;
    std::error_code ec;
    // weakly_canonical resolves the part of a path that exists and keeps the rest, so a file that
    // is not there can still be judged.
    std::string realRoot = std::filesystem::weakly_canonical(root, ec).string();
    if (ec) return true;  // no root folder: nothing can be read from it anyway
    std::string real = std::filesystem::weakly_canonical(file, ec).string();
    if (ec) return false;
    // The appended slash stops a sibling folder from matching: with root "/res", "/res2/a" is
    // outside.
    return real.compare(0, realRoot.size() + 1, realRoot + "/") == 0;
}

std::optional<std::string> Resources::TryLoadText(const std::string& path) {
    // The order decides when both files exist: ".json" wins.
    for (const char* ext : {".json", ".txt"}) {
        std::string file = FilePath(path, ext);
        if (FileSystem::Exists(file)) return ReadResourceFile(file);
    }
    return std::nullopt;
}

std::string Resources::LoadText(const std::string& path) {
    if (auto text = TryLoadText(path)) return *text;
    throw ResourceError(FilePath(path, ".json"), "text resource \"" + path + "\" not found");
}

Json Resources::LoadJsonFile(const std::string& fileUnderRoot) {
    return LoadJson(Root() + "/" + fileUnderRoot);
}

void Resources::ReadDataAsset(const std::string& path,
                              const std::function<void(const Json&)>& read) {
    std::string file = path + ".asset.json";
    Json j = LoadJsonFile(file);
    // Only the callback is guarded; errors from LoadJsonFile above already name the file.
    try {
        read(j);
    } catch (const Json::exception& e) {
        throw ResourceError(Root() + "/" + file,
                            std::string("does not match its record: ") + e.what());
    }
}

}  // namespace engine
