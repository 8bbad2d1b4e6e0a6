#include "PreviewStrips.h"

#include <algorithm>

namespace towngen {

std::vector<std::vector<PreviewCell>> BuildPreviewPanels(const TownPlan& plan) {
    // Windows along the roads that cross the town from west to east, each starting with a
    // north-south road. The preview shows ground only, so windows with a lake bed (whose
    // water is a model, not ground) are left out.
    constexpr size_t kPanels = 12;
    std::vector<std::vector<PreviewCell>> panels;
    for (int middleRow : {10, 6, 14, 18, 2})
        for (int firstColumn : {12, 8, 16, 4, 20, 24, 0}) {
            if (panels.size() == kPanels) return panels;
            if (firstColumn + 2 >= TownPlan::kColumns || middleRow - 2 < 0 ||
                middleRow + 2 >= TownPlan::kRows)
                continue;
            std::vector<PreviewCell> panel;
            bool water = false;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 5; ++j) {
                    const Cell& c = plan.At(firstColumn + i, middleRow - 2 + j);
                    water = water || c.tile == Tile::Pond || c.tile == Tile::LakeQuarter;
                    // The preview never refines its cells; a shallow depth keeps it so.
                    panel.push_back({20 * i, 20 * (j - 2), c.tile, c.rotate, std::min(c.layer, 4)});
                }
            if (!water) panels.push_back(std::move(panel));
        }
    return panels;
}

}  // namespace towngen
