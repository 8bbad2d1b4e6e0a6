#pragma once
// A copy of the town's level data, tables and atlas in a temporary resource root, so tests
// can edit and save without touching the shipped assets.
#include <filesystem>
#include <string>

#include "engine/resources/Resources.h"
#include "tests/game/GameTestSupport.h"

namespace game::test {

class TownCopy {
public:
    // `whole`: every resource (to run the game on it), else only what the editor reads.
    explicit TownCopy(bool whole = false) {
        namespace fs = std::filesystem;
        const fs::path from = engine::Resources::Root();
        root_ = dir_.path() / "assets" / "Resources";
        fs::create_directories(root_);
        if (whole) {
            fs::copy(from, root_, fs::copy_options::recursive);
            return;
        }
        for (const char* folder : {"LevelMap", "Excel"})
            fs::copy(from / folder, root_ / folder, fs::copy_options::recursive);
        fs::create_directories(root_ / "Textures");
        fs::copy_file(from / "Textures/Ground.png", root_ / "Textures/Ground.png");
        // The ground material says how wide a border the atlas keeps around each tile.
        fs::create_directories(root_ / "MC");
        fs::copy_file(from / "MC/Ground.material.json", root_ / "MC/Ground.material.json");
    }
    std::string root() const { return root_.string(); }
    std::string File(const std::string& relative) const { return (root_ / relative).string(); }
    std::string EditsFile() const { return (dir_.path() / "assets" / "TownEdits.json").string(); }
    const std::filesystem::path& dir() const { return dir_.path(); }

private:
    TempDir dir_;
    std::filesystem::path root_;
};

}  // namespace game::test
