#pragma once
// The game's part of sinkhole's --summary line: what the run reached.
#include <nlohmann/json_fwd.hpp>

namespace game {

// Adds "state", "score", "coins", "playCount", "swallowed", "lakesDrained" (lakes emptied in this
// run), "animals" (alive now) and "pool" to `summary` (null / 0 for what does not exist in this
// run).
void FillSummary(nlohmann::json& summary);

}  // namespace game
