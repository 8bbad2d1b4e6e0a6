#pragma once
// RectTransform: the rectangle of a UI element, laid out inside its parent's rectangle.
// It sits beside the object's Transform: the rectangle's place comes from the fields
// below, while the Transform contributes its local scale (x, y) and rotation (projected
// onto the screen plane), both about the pivot. The Transform's local position is not used
// under a canvas; animate `anchoredPosition` instead ("position" keys of a clip do so).
//
// Layout, in the parent's local units (origin at the parent's pivot):
//   anchor points  = parent rect at anchorMin / anchorMax (normalised)
//   size           = (anchorMax point - anchorMin point) + sizeDelta
//   pivot position = anchor points blended by pivot + anchoredPosition
// So with equal anchors `sizeDelta` is the size and `anchoredPosition` the pivot's offset
// from the anchor; with stretched anchors `sizeDelta` grows or shrinks the stretched size.
//
// Prefab fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"
// (all [x, y]). Defaults: centred anchors and pivot, 100 x 100.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform final : public ComponentOf<RectTransform> {
public:
    static constexpr const char* kTypeName = "RectTransform";

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Pure layout inside a parent rectangle given in the parent's local units.
    Vector2 AnchorReference(const UiRect& parentRect) const;
    Vector2 SizeIn(const UiRect& parentRect) const;
    Vector2 PivotPositionIn(const UiRect& parentRect) const {
        return AnchorReference(parentRect) + anchoredPosition;
    }
    // This element's rectangle in its own local units (origin at the pivot).
    UiRect LocalRectFor(Vector2 size) const { return {-Vector2::Scale(pivot, size), size}; }

    // The resolved rectangle (local units, origin at the pivot) under the current screen
    // size; a rectangle of zero size when the element is not under a canvas.
    UiRect rect() const;
    // The resolved rectangle and its map to screen pixels; false when not under a canvas.
    bool ResolveScreenSpace(UiSpace& out) const;
    // Screen-pixel corners: bottom-left, top-left, top-right, bottom-right.
    bool GetScreenCorners(Vector2 corners[4]) const;

    // A screen point (pixels, origin bottom-left) in the local units of `rect` (origin at
    // its pivot), for a canvas drawn over the screen without a camera. False when the
    // rectangle is not under a canvas or is scaled to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);

    void Deserialize(PrefabReader& reader) override;
};

}  // namespace engine
