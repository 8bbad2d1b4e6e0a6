/*
 * Builds the map from an element's local units to screen pixels one level at a time. CanvasSpace
 * gives the starting space and ChildSpace derives each further one from its parent's. Resolve
 * climbs to the nearest canvas, then applies ChildSpace back down the path it took.
 */
#include "engine/ui/UiLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 UiLayout::ScreenSize() {
    return Input::ScreenSize();
}

UiSpace UiLayout::CanvasSpace(const Canvas& canvas, Vector2 screenSize) {
    return {canvas.ToScreen(screenSize), canvas.LocalRect(screenSize), &canvas};
}

UiSpace UiLayout::ChildSpace(const UiSpace& parent, const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;
    const Transform* t = child.transform();
    Vector2 size = rt->SizeIn(parent.rect);
    Vector2 pivotPos = rt->PivotPositionIn(parent.rect);
    // Scale and rotation about the pivot, projected onto the screen plane.
    const Quaternion& q = t->localRotation();
    const Vector3& s = t->localScale();
    // Only x and y of the rotated axes are kept, so a 60 degree turn about the y axis halves the
    // drawn width.
    Vector3 xAxis = q * Vector3(s.x, 0, 0);
    Vector3 yAxis = q * Vector3(0, s.y, 0);
    Affine2 local{xAxis.x, xAxis.y, yAxis.x, yAxis.y, pivotPos.x, pivotPos.y};
    // The child's map goes on the right: a point passes through it first, then through the
    // parent's.
    return {parent.toScreen * local, rt->LocalRectFor(size), parent.canvas};
}

bool UiLayout::Resolve(const GameObject& object, UiSpace& out) {
    return Resolve(object, ScreenSize(), out);
}

bool UiLayout::Resolve(const GameObject& object, Vector2 screenSize, UiSpace& out) {
    // Main thread only; the scratch chain keeps its capacity.
    static std::vector<const GameObject*> chain;
    chain.clear();
    const GameObject* go = &object;
    while (go) {
        if (const Canvas* canvas = go->GetComponent<Canvas>()) {
            UiSpace space = CanvasSpace(*canvas, screenSize);
            // The chain runs from the object upwards, so it is replayed in reverse. It is empty
            // when the object holds the canvas itself.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                space = ChildSpace(space, **it);
            out = space;
            return true;
        }
        chain.push_back(go);
        const Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return false;
}

}  // namespace engine
