/*
 * Reads six JSON tables into dictionaries and turns a key and a table number into a model path or
 * a pooled object. Init has to run before any lookup, as it fills both the dictionaries and the
 * folder list. Temp goes through ModelPath, which joins the table's folder to the name found by
 * ModelNameOf. The table number selects both folder and dictionary, so their order must stay in
 * step with ConfigEnum.
 */
#include "game/Scripts/Excel/ConfigDataManager.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/ObjectPool.h"

namespace game {
namespace {

// Parses a table's text into `out`; every problem names the table's file.
template <class Row>
void LoadTable(const std::string& path, std::unordered_map<std::string, Row>& out) {
    std::string text = engine::Resources::LoadText(path);
    std::string file = engine::Resources::FilePath(path, ".json");
    engine::Json json = engine::ParseJson(text, file);
    // An array has to be refused here, because items() would walk it too, with "0", "1" and so on
    // as keys.
    if (!json.is_object())
        throw engine::ResourceError(file, "configuration table must be a JSON object of rows");
    // Rows are gathered aside and moved over at the end, so a bad row leaves `out` unchanged.
    std::unordered_map<std::string, Row> rows;
    for (auto& [key, value] : json.items()) {
        try {
            Row row = value.template get<Row>();
            // The name becomes part of a resource path in ModelPath, so it is checked while the
            // table's file can still be named.
            engine::Resources::CheckPath(row.ModelName, file);
            rows.emplace(key, std::move(row));
        } catch (const engine::Json::exception& e) {
            throw engine::ResourceError(
                file,
                "row \"" + key + "\" is not {ModelID, ModelName, IncreaseRadius}: " + e.what());
        }
    }
    out = std::move(rows);
}

}  // namespace

void ConfigDataManager::Init() {
    LoadConfig();
    // Indexed by table number, so animals come last here although their table is loaded first.
    resPath = {"Model/Balls/", "Model/Buildings/", "Model/Natures/",
               "Model/Prop/",  "Model/Vehicle/",   "Model/Animals/"};
}

void ConfigDataManager::LoadConfig() {
    LoadTable("Excel/AnimalConfig", dicAnimalConfig);
    LoadTable("Excel/BallsConfig", dicBallsConfig);
    LoadTable("Excel/BuildingsConfig", dicBuildingsConfig);
    LoadTable("Excel/NaturesConfig", dicNaturesConfig);
    LoadTable("Excel/PropsConfig", dicPropsConfig);
    LoadTable("Excel/VehiclesConfig", dicVehiclesConfig);
}

const std::string& ConfigDataManager::ModelNameOf(const std::string& id, int configID) const {
    // The reference return type must be spelled out: a deduced one would copy the name, and
    // ModelNameOf would return a reference to a dead temporary.
    auto find = [&](const auto& table) -> const std::string& {
        auto it = table.find(id);
        if (it == table.end())
            throw std::out_of_range("configuration table " + std::to_string(configID) +
                                    " has no row \"" + id + "\"");
        return it->second.ModelName;
    };
    switch (static_cast<ConfigEnum>(configID)) {
        case ConfigEnum::dicBallsConfig:
            return find(dicBallsConfig);
        case ConfigEnum::dicBuildingsConfig:
            return find(dicBuildingsConfig);
        case ConfigEnum::dicNaturesConfig:
            return find(dicNaturesConfig);
        case ConfigEnum::dicPropsConfig:
            return find(dicPropsConfig);
        case ConfigEnum::dicVehiclesConfig:
            return find(dicVehiclesConfig);
        case ConfigEnum::dicAnimalsConfig:
            return find(dicAnimalConfig);
    }
    // Reached when configID matches no enumerator, since the cast itself checks nothing.
    throw std::out_of_range("no configuration table " + std::to_string(configID));
}

bool ConfigDataManager::HasRow(const std::string& id, int configID) const {
    switch (configID) {
        case 0:
            return dicBallsConfig.count(id) > 0;
        case 1:
            return dicBuildingsConfig.count(id) > 0;
        case 2:
            return dicNaturesConfig.count(id) > 0;
        case 3:
            return dicPropsConfig.count(id) > 0;
        case 4:
            return dicVehiclesConfig.count(id) > 0;
        case 5:
            return dicAnimalConfig.count(id) > 0;
        // An unknown table is simply a table without the row; unlike ModelNameOf, this does not
        // throw.
        default:
            return false;
    }
}

engine::GameObject* ConfigDataManager::Temp(const std::string& id, int configID) {
    if (configID == 0) engine::Debug::Log("id:" + id);
    // Must come before ModelPath, where a number outside 0..5 would throw instead of giving
    // nullptr.
    if (configID < 0 || configID > 5) return nullptr;
    return ObjectPool::GetObject(
        GameFrameWork::instance->configDataManager->ModelPath(id, configID), id);
}

std::string ConfigDataManager::ModelPath(const std::string& id, int configID) const {
    // A row of table 2 whose ModelName is "Oak" gives "Model/Natures/Oak".
    return resPath.at(static_cast<size_t>(configID)) + ModelNameOf(id, configID);
}

}  // namespace game
