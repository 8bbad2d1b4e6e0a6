#pragma once
// LevelDataCheck: the rules the level data must keep for the game to run on it, checked
// once when the data is loaded, so that faulty content stops start-up with a message
// naming the file and the record rather than crashing in the middle of a turn:
//   - every placement's configID names a table (0..5) holding its id;
//   - every area has at least two sub-areas (stages one and two read sub-areas 0 and 1);
//   - at most as many areas as the save file keeps unlock flags for (4);
//   - every cell's firstPlayAreaIndex is 0 (no area) or an area's index + 1.
#include <string>

namespace game {

class ConfigDataManager;
struct SceneData;

class LevelDataCheck {
public:
    // Throws engine::ResourceError naming `file` and the first record that breaks a rule.
    static void Check(const SceneData& data, const ConfigDataManager& config,
                      const std::string& file);
};

}  // namespace game
