#pragma once
// A rough play-through of a 90-second turn on each area by a greedy player who always
// heads for the nearest thing the hole can take (in stage three: the best score for the
// time), moving at the hole's speed for its radius and eating an object once it fits.
// Used to tune the town's scores and layout; it knows nothing of physics, so it is a
// guide, not a promise.
#include <string>
#include <vector>

#include "TownPlan.h"

namespace towngen {

struct TurnEstimate {
    std::string area;
    double stageTwoAt = -1, stageThreeAt = -1;  // seconds, -1 if never reached
    double radiusAtStageTwo = 0, radiusAtStageThree = 0;
    double score = 0, radius = 0;  // after the turn
    int swallowed = 0;
};

// The five geckos of area 0's first sub-area (the game's animal manager spawns them).
struct GeckoSpawn {
    double x, z;
};
const std::vector<GeckoSpawn>& GeckoSpawns();

std::vector<TurnEstimate> EstimateTurns(const TownPlan& plan, const ModelCatalog& catalog,
                                        double seconds = 90);

}  // namespace towngen
