#include "game/Scripts/Excel/Tools.h"

#include <filesystem>
#include <stdexcept>

#include "engine/platform/FileSystem.h"
#include "game/Scripts/Excel/GlobalConst.h"

namespace game {

std::string Tools::ReadFile(const std::string& fileName) {
    std::string path = GlobalConst::pathData + fileName;
    auto text = engine::FileSystem::ReadFile(path);
    if (!text) throw std::runtime_error(path + ": cannot be opened");
    return *text;
}

void Tools::CreateFolder(const std::string& path) {
    std::filesystem::create_directories(path);
}

}  // namespace game
