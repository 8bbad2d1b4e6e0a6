#pragma once
// The generator writes its JSON through the level editor's writer, so that a file the editor
// saves and the one the generator writes agree byte for byte.
#include <nlohmann/json.hpp>  // the generator builds every asset as JSON

#include "game/LevelEdit/JsonText.h"

namespace towngen {

using Json = game::OrderedJson;
using game::PrettyJson;
using game::Round;

}  // namespace towngen
