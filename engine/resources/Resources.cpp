#include "engine/resources/Resources.h"

#include <cstdlib>

#include "engine/platform/FileSystem.h"

namespace engine {
namespace {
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

void Resources::SetRoot(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    RootRef() = std::move(folder);
    PrefabLoader::ClearCache();
}

std::string Resources::FilePath(const std::string& path, const char* extension) {
    return Root() + "/" + path + extension;
}

std::optional<std::string> Resources::TryLoadText(const std::string& path) {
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

}  // namespace engine
