/*
 * Builds the table folder's path once for both constants: a root of "/app/data/assets" gives
 * "/app/data/Resources/Excel/".
 */
#include "game/Scripts/Excel/GlobalConst.h"

#include <filesystem>

#include "engine/resources/Resources.h"

namespace game {
namespace {
std::string ExcelFolder() {
    return std::filesystem::path(engine::Resources::Root()).parent_path().string() +
           "/Resources/Excel/";
}
}  // namespace

const std::string GlobalConst::pathData = ExcelFolder();
const std::string GlobalConst::pathData_Android = ExcelFolder();

}  // namespace game
