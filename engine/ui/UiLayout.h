#pragma once
// UiLayout: resolving where UI elements are on the screen. A UiSpace is an element's
// rectangle in its own local units plus the map from those units to screen pixels; a
// child's space follows from its parent's. Spaces are computed on demand (walking up to the
// canvas) or top-down during a canvas traversal; nothing is cached between frames, so any
// change of fields, scale or screen size shows at once.
//
// An object under a canvas without a RectTransform fills its parent's rectangle and adds
// no transform of its own (a plain grouping node).
#include "engine/math/Vector2.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;

struct UiSpace {
    Affine2 toScreen;  // local units -> screen pixels
    UiRect rect;       // local units, origin at the element's pivot
    const Canvas* canvas = nullptr;
};

class UiLayout {
public:
    // The screen the UI is laid out on: the pointer coordinate space (Input::ScreenSize).
    static Vector2 ScreenSize();
    static UiSpace CanvasSpace(const Canvas& canvas, Vector2 screenSize);
    static UiSpace ChildSpace(const UiSpace& parent, const GameObject& child);
    // Walks up from `object` to the nearest canvas; false when there is none.
    static bool Resolve(const GameObject& object, UiSpace& out);
    static bool Resolve(const GameObject& object, Vector2 screenSize, UiSpace& out);
};

}  // namespace engine
