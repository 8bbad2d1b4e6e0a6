#pragma once
// Declares the JSON mapping of a record type in its header without the JSON library:
//   struct Row { ... };
//   ENGINE_JSON_RECORD_DECLARE(Row)
// The mapping itself is defined once, with ENGINE_JSON_RECORD (JsonRecord.h), in a .cpp.
#include <nlohmann/json_fwd.hpp>

// to_json and from_json of a record type (in the type's namespace).
#define ENGINE_JSON_RECORD_DECLARE(Type)                \
    void to_json(nlohmann::json& j, const Type& value); \
    void from_json(const nlohmann::json& j, Type& value);
