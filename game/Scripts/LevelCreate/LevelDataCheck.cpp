/*
 * Validates the town's data against the configuration tables and the save's capacity, throwing a
 * ResourceError at the first mismatch. Check tests the area count, then the buildings and props,
 * then the sub-areas of each area, and last the ground cells' area numbers. The placement lists
 * all go through CheckPlacements, and the message names the file and the failing record.
 */
#include "game/Scripts/LevelCreate/LevelDataCheck.h"

#include "engine/resources/ResourceError.h"
#include "game/Scripts/Archive/ArchiveData.h"
#include "game/Scripts/Excel/ConfigDataManager.h"
#include "game/Scripts/LevelCreate/DataAsset/SceneData.h"

namespace game {
namespace {

// Checks one list of placements; an empty list passes. `where` is the path of the list, so the
// third prop is reported as sceneData.propsData[2] followed by its id.
void CheckPlacements(const std::vector<ObjectData>& list, const std::string& where,
                     const ConfigDataManager& config, const std::string& file) {
    for (size_t i = 0; i < list.size(); ++i) {
        const ObjectData& d = list[i];
        std::string record = where + "[" + std::to_string(i) + "] (\"" + d.id + "\")";
        // The range is tested first, so HasRow is asked about tables 0 to 5 and nothing else.
        if (d.configID < 0 || d.configID > 5)
            throw engine::ResourceError(file, record + ": configID " + std::to_string(d.configID) +
                                                  " names no configuration table (0..5)");
        if (!config.HasRow(d.id, d.configID))
            throw engine::ResourceError(file, record + ": configuration table " +
                                                  std::to_string(d.configID) + " has no row \"" +
                                                  d.id + "\"");
    }
}

}  // namespace

void LevelDataCheck::Check(const SceneData& data, const ConfigDataManager& config,
                           const std::string& file) {
    const size_t areas = data.areasData.size();
    // The limit is the size of playADArea in a default-constructed ArchiveData, so it follows the
    // save format; exactly as many areas as flags is accepted.
    const size_t unlockFlags = ArchiveData().playADArea.size();
    if (areas > unlockFlags)
        throw engine::ResourceError(file, "sceneData.areasData: " + std::to_string(areas) +
                                              " areas, the save keeps " +
                                              std::to_string(unlockFlags));
    CheckPlacements(data.buildingsData, "sceneData.buildingsData", config, file);
    CheckPlacements(data.propsData, "sceneData.propsData", config, file);
    for (size_t a = 0; a < areas; ++a) {
        const AreaData& area = data.areasData[a];
        std::string where = "sceneData.areasData[" + std::to_string(a) + "]";
        // Stage two reads miniAreaDatas.at(1), which would throw in the middle of a turn if an
        // area had fewer than two.
        if (area.miniAreaDatas.size() < 2)
            throw engine::ResourceError(file, where + " (\"" + area.areaName + "\"): " +
                                                  std::to_string(area.miniAreaDatas.size()) +
                                                  " sub-areas, at least 2 are played");
        for (size_t m = 0; m < area.miniAreaDatas.size(); ++m)
            CheckPlacements(area.miniAreaDatas[m].objectDatas,
                            where + ".miniAreaDatas[" + std::to_string(m) + "].objectDatas", config,
                            file);
    }
    for (size_t i = 0; i < data.blockNode.size(); ++i) {
        int32_t index = data.blockNode[i].firstPlayAreaIndex;
        // Numbers are one-based with 0 for no area, so the area count itself is valid: with 3
        // areas, 3 names area 2 and 4 is rejected. Negatives are caught before the cast, which
        // would turn them into huge values.
        if (index < 0 || static_cast<size_t>(index) > areas)
            throw engine::ResourceError(file, "sceneData.blockNode[" + std::to_string(i) +
                                                  "]: firstPlayAreaIndex " + std::to_string(index) +
                                                  " is beyond the " + std::to_string(areas) +
                                                  " areas");
    }
}

}  // namespace game
