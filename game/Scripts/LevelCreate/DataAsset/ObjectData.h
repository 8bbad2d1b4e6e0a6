#pragma once
// One placed object: its configuration key and table, and where it stands.
#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/resources/JsonRecordDecl.h"

namespace game {

struct ObjectData {
    // Key in the configuration table; the scene object made for it bears this name.
    std::string id;
    // ConfigEnum value 0..5: which table.
    int32_t configID = 0;
    engine::Vector3 position;                                      // world
    engine::Quaternion rotation = engine::Quaternion::Identity();  // world
    engine::Vector3 scale = engine::Vector3::One();                // local

    ObjectData() = default;
    ObjectData(std::string id, int32_t configID, engine::Vector3 position,
               engine::Quaternion rotation, engine::Vector3 scale)
        : id(std::move(id)),
          configID(configID),
          position(position),
          rotation(rotation),
          scale(scale) {}
};

ENGINE_JSON_RECORD_DECLARE(ObjectData)

}  // namespace game
