#pragma once
// UiRect: an axis-aligned rectangle in some UI coordinate space (units; y up).
#include "engine/math/Vector2.h"

namespace engine {

struct UiRect {
    Vector2 min;   // bottom-left corner
    Vector2 size;  // width, height (never negative in a resolved layout)

    constexpr Vector2 max() const { return min + size; }
    constexpr Vector2 center() const { return min + size * 0.5f; }
    constexpr float width() const { return size.x; }
    constexpr float height() const { return size.y; }
    // Edges included, so a point on a shared border hits both neighbours.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    // The point at normalised position `t` (0,0 bottom-left .. 1,1 top-right).
    constexpr Vector2 PointAt(Vector2 t) const { return min + Vector2::Scale(size, t); }
};

}  // namespace engine
