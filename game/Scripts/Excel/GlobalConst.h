#pragma once
// Folder of the table files on disk: the application's data folder (the parent of the
// resource root) followed by "/Resources/Excel/". Only Tools::ReadFile reads it.
#include <string>

namespace game {

class GlobalConst {
public:
    static const std::string pathData;
    static const std::string pathData_Android;
};

}  // namespace game
