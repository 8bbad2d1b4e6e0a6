// The six configuration tables ("Excel/*Config.json"), all loaded from the same text.
#include "fuzz/FuzzTarget.h"
#include "game/Scripts/Excel/ConfigDataManager.h"

FUZZ_TARGET(tables) {
    for (const char* table : {"AnimalConfig", "BallsConfig", "BuildingsConfig", "NaturesConfig",
                              "PropsConfig", "VehiclesConfig"})
        fuzz::WriteResource(std::string("Excel/") + table + ".json", input);
    game::ConfigDataManager tables;
    tables.Init();
}
