/*
 * Keeps a panel area's index and moves its node list into place.
 */
#include "game/Scripts/PreviewArea.h"

#include <utility>

namespace game {

PreviewArea::PreviewArea(int32_t index, std::vector<BlockNode*> blocks)
    : index(index), blocks(std::move(blocks)) {}

}  // namespace game
