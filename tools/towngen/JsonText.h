#pragma once
// The generator writes its JSON through the level editor's writer, so that a file the editor
// saves and the one the generator writes agree byte for byte.
#include <nlohmann/json.hpp>  // the generator builds every asset as JSON

#include "Vec.h"
#include "game/LevelEdit/JsonText.h"

namespace towngen {

using Json = game::OrderedJson;
using game::PrettyJson;
using game::Round;

// A point as the array [x, y, z], rounded.
inline Json V3(const Vec3& v, int decimals = 4) {
    return Json::array({Round(v.x, decimals), Round(v.y, decimals), Round(v.z, decimals)});
}

}  // namespace towngen
