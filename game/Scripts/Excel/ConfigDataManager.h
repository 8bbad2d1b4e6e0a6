#pragma once
// ConfigDataManager: the six object configuration tables, keyed by object key, and Temp,
// which turns a (key, table) pair into a live pooled scene object named by the key.
//
// One instance, owned by GameFrameWork; Init() loads the tables once at start-up and they
// never change afterwards, so other parts may keep references to the dictionaries.
#include <array>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "game/Scripts/Excel/Config/AnimalConfig.h"
#include "game/Scripts/Excel/Config/BallsConfig.h"
#include "game/Scripts/Excel/Config/BuildingsConfig.h"
#include "game/Scripts/Excel/Config/NaturesConfig.h"
#include "game/Scripts/Excel/Config/PropsConfig.h"
#include "game/Scripts/Excel/Config/VehiclesConfig.h"
#include "game/Scripts/Excel/ConfigEnum.h"

namespace game {

class ConfigDataManager {
public:
    std::unordered_map<std::string, AnimalConfig> dicAnimalConfig;
    std::unordered_map<std::string, BallsConfig> dicBallsConfig;
    std::unordered_map<std::string, BuildingsConfig> dicBuildingsConfig;
    std::unordered_map<std::string, NaturesConfig> dicNaturesConfig;
    std::unordered_map<std::string, PropsConfig> dicPropsConfig;
    std::unordered_map<std::string, VehiclesConfig> dicVehiclesConfig;
    // Model folder of each table, indexed by ConfigEnum value.
    std::array<std::string, 6> resPath;

    // LoadConfig, then the model folders.
    void Init();
    // Loads the tables Animal, Balls, Buildings, Natures, Props, Vehicles, in this order.
    // A table that is missing, not JSON, or whose rows are not {ModelID, ModelName,
    // IncreaseRadius} throws engine::ResourceError naming it: the game cannot run without.
    void LoadConfig();

    // A live scene object for key `id` of table `configID`, from the pool of the
    // framework's manager. Logs "id:<id>" for table 0 first; nullptr for a table outside
    // 0..5. A key the table lacks throws std::out_of_range and makes nothing.
    static engine::GameObject* Temp(const std::string& id, int configID);
    // The model resource Temp copies for key `id` of table `configID` (0..5); throws
    // std::out_of_range as Temp does.
    std::string ModelPath(const std::string& id, int configID) const;
    // Whether table `configID` (0..5) has a row `id`.
    bool HasRow(const std::string& id, int configID) const;

private:
    const std::string& ModelNameOf(const std::string& id, int configID) const;
};

}  // namespace game
