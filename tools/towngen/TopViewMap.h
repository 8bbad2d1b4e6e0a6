#pragma once
// A flat map of the town seen from above, for judging the layout: the ground cells as the
// atlas paints them, buildings as their footprints, everything else as dots, the play
// areas' bounds outlined (sub-area 0 red, sub-area 1 yellow), sub-area objects ringed,
// the geckos' rectangles in cyan and the sparrows' perches as white marks. North is up.
#include <string>

#include "GroundAtlas.h"
#include "TownPlan.h"

namespace towngen {

std::string TopViewPng(const TownPlan& plan, const GroundAtlas& atlas, const Rect& world,
                       double pixelsPerUnit);

}  // namespace towngen
