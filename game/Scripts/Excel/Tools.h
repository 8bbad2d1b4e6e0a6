#pragma once
// File helpers of the table tools. The game reads its tables through the resource system;
// nothing at run time calls these.
#include <string>

namespace game {

class Tools {
public:
    // Whole text of GlobalConst::pathData + fileName; std::runtime_error naming the file
    // when it cannot be opened.
    static std::string ReadFile(const std::string& fileName);
    // Creates the folder (and missing parents) when it does not exist.
    static void CreateFolder(const std::string& path);
};

}  // namespace game
