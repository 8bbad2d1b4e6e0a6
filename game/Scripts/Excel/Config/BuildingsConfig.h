#pragma once
// One row of the buildings table (text resource "Excel/BuildingsConfig"), keyed by object key.
#include <cstdint>
#include <string>

#include "engine/resources/JsonRecordDecl.h"

#include "game/Scripts/Excel/IEccel.h"

namespace game {

struct BuildingsConfig : IEccel {
    int32_t ModelID = 0;         // the row's number in its table; not read by the game
    std::string ModelName;       // model resource inside the table's model folder
    int32_t IncreaseRadius = 0;  // score the object is worth when it falls into the hole
};

ENGINE_JSON_RECORD_DECLARE(BuildingsConfig)

}  // namespace game
