/*
 * Computes a UI element's rectangle from its anchors and answers point queries against it. The
 * anchor and size arithmetic works on a parent rectangle passed in, while the queries ask
 * UiLayout::Resolve for a UiSpace, which pairs the local rectangle with its map to pixels. Going
 * from screen to local inverts that map, so it fails both when nothing resolves and when the map
 * has no inverse.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

Vector2 RectTransform::AnchorReference(const UiRect& parentRect) const {
    Vector2 lo = parentRect.PointAt(anchorMin);
    Vector2 hi = parentRect.PointAt(anchorMax);
    // With a parent spanning x 0 to 200 and anchors at 0.25 and 0.75, the points are 50 and 150;
    // pivot 0.5 picks 100.
    return lo + Vector2::Scale(hi - lo, pivot);
}

Vector2 RectTransform::SizeIn(const UiRect& parentRect) const {
    // Same parent and anchors: 200 * 0.5 is 100, and a sizeDelta of -20 leaves 80.
    return Vector2::Scale(parentRect.size, anchorMax - anchorMin) + sizeDelta;
}

UiRect RectTransform::rect() const {
    UiSpace space;
    if (!ResolveScreenSpace(space)) return {};
    return space.rect;
}

bool RectTransform::ResolveScreenSpace(UiSpace& out) const {
    return gameObject() && UiLayout::Resolve(*gameObject(), out);
}

bool RectTransform::GetScreenCorners(Vector2 corners[4]) const {
    UiSpace s;
    if (!ResolveScreenSpace(s)) return false;
    Vector2 lo = s.rect.min, hi = s.rect.max();
    corners[0] = s.toScreen.Apply(lo);
    corners[1] = s.toScreen.Apply({lo.x, hi.y});
    corners[2] = s.toScreen.Apply(hi);
    corners[3] = s.toScreen.Apply({hi.x, lo.y});
    return true;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                       Vector2 screenPoint, Vector2& localPoint) {
    UiSpace s;
    Affine2 inverse;
    if (!rect.ResolveScreenSpace(s) || !s.toScreen.Invert(inverse)) return false;
    localPoint = inverse.Apply(screenPoint);
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    UiSpace s;
    Affine2 inverse;
    if (!rect.ResolveScreenSpace(s) || !s.toScreen.Invert(inverse)) return false;
    // Testing in local units keeps the answer right for a rotated element, whose screen outline is
    // not axis-aligned.
    return s.rect.Contains(inverse.Apply(screenPoint));
}

void RectTransform::Deserialize(PrefabReader& r) {
    r.Read("anchorMin", anchorMin);
    r.Read("anchorMax", anchorMax);
    r.Read("pivot", pivot);
    r.Read("anchoredPosition", anchoredPosition);
    r.Read("sizeDelta", sizeDelta);
}

ENGINE_REGISTER_COMPONENT(RectTransform)

}  // namespace engine
