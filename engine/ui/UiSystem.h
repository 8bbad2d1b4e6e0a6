#pragma once
// UiSystem: walks the live canvases: the topmost element under a screen point (taps), and
// the quads of every canvas in draw order. Within a canvas, objects draw depth first in
// sibling order (a later sibling above an earlier one, a child above its parent);
// canvases draw in Canvas::DrawsBefore order. Inactive objects and their subtrees are
// skipped; a child object with its own Canvas is drawn as that canvas, not as part of its
// parent's. Main thread only; results are transient.
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class UiDrawList;
class UiPointerHandler;

struct UiHit {
    GameObject* object = nullptr;  // the topmost element hit; nullptr: the tap misses the UI
    Component* handler = nullptr;  // its nearest live pointer handler, if any
    UiPointerHandler* AsHandler() const;
};

class UiSystem {
public:
    // Live canvases in draw order (a scratch list, refilled by each call).
    static const std::vector<Canvas*>& SortedCanvases();
    static UiHit Raycast(Vector2 screenPoint);
    // Fills `list` with this frame's quads (cleared first).
    static void BuildDrawList(UiDrawList& list);
};

}  // namespace engine
