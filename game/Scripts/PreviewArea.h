#pragma once
// PreviewArea: one panel area of the home-screen strip, built once and then only moved.
#include <cstdint>
#include <vector>

namespace game {

class BlockNode;

class PreviewArea {
public:
    int32_t index = 0;  // the panel area's index in the preview data asset
    // One node per ground cell of the panel area, in the order of its levelMapDatas (the
    // last one lies at the far end toward positive x). Owned by the ground manager, which
    // takes them back into its pool when the preview is destroyed.
    std::vector<BlockNode*> blocks;

    PreviewArea(int32_t index, std::vector<BlockNode*> blocks);
};

}  // namespace game
