#pragma once
// One ground cell of the town as authored. Read-only at run time.
#include <cstdint>

#include "engine/math/Vector2Int.h"
#include "engine/resources/JsonRecordDecl.h"

namespace game {

struct LevelMapData {
    // Cell centre on the ground plane: world x = pos.x, world z = pos.y, height 0.
    engine::Vector2Int pos;
    // Edge length as authored (world units); the ground takes its own per-level sizes.
    float size = 0;
    // Atlas tile, counted in tiles (begin pixel = uvOffset * 128).
    engine::Vector2Int uvOffset;
    // Texture rotation in quarter turns.
    int32_t rotate = 0;
    // Refinement depth given to the cell as its child-layer count.
    int32_t layer = 0;
    // 0: no play area; k >= 1: area k - 1.
    int32_t firstPlayAreaIndex = 0;

    LevelMapData() = default;
    LevelMapData(engine::Vector2Int pos, float size, engine::Vector2Int uvOffset, int32_t rotate,
                 int32_t layer, int32_t firstPlayAreaIndex)
        : pos(pos),
          size(size),
          uvOffset(uvOffset),
          rotate(rotate),
          layer(layer),
          firstPlayAreaIndex(firstPlayAreaIndex) {}
};

ENGINE_JSON_RECORD_DECLARE(LevelMapData)

}  // namespace game
