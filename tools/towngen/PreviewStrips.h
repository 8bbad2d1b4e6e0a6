#pragma once
// The home screen's scrolling strip: panel areas cut from the town, three cells wide and
// five deep, each with a through road along its middle row so that the road runs on
// across the joins. Cells are listed column by column from west to east, so the last cell
// of a panel lies at its far +x end (the strip measures a panel by that cell). Panel cell
// positions are local: x = 0, 20, 40; z = -40 ... 40.
#include <vector>

#include "TownPlan.h"

namespace towngen {

struct PreviewCell {
    int x = 0, z = 0;  // local cell centre
    Tile tile = Tile::Grass;
    int rotate = 0;
    int layer = 3;
};

std::vector<std::vector<PreviewCell>> BuildPreviewPanels(const TownPlan& plan);

}  // namespace towngen
