/*
 * Thin helpers that read a table file by name and create folders.
 */
#include "game/Scripts/Excel/Tools.h"

#include <filesystem>

#include "engine/resources/JsonRead.h"
#include "game/Scripts/Excel/GlobalConst.h"

namespace game {

std::string Tools::ReadFile(const std::string& fileName) {
    std::string path = GlobalConst::pathData + fileName;
    return engine::ReadResourceFile(path);
}

void Tools::CreateFolder(const std::string& path) {
    // An existing folder is no error; a real failure throws std::filesystem::filesystem_error.
    std::filesystem::create_directories(path);
}

}  // namespace game
