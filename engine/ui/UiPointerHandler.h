#pragma once
// UiPointerHandler: a UI component that reacts to a pointer (a finger or the mouse).
// The UI input module sends a handler the pointers that go down on it: a tap hits the
// topmost element whose rectangle contains it (a raycast-target graphic, or a handler's own
// rectangle) and goes to the nearest live handler on that element or above it. The
// handler then owns the pointer until it is lifted: it hears every move and the release,
// wherever they happen. All calls on the main thread, at the start of a frame (before
// fixed steps and Update).
#include "engine/math/Vector2.h"

namespace engine {

class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual void OnPointerDown(int pointerId, Vector2 screenPosition) = 0;
    virtual void OnPointerDrag(int /*pointerId*/, Vector2 /*screenPosition*/) {}
    // `cancelled`: the pointer was lost (the handler went inactive, or the pointer id was
    // reused before its release was seen), not lifted by the player.
    virtual void OnPointerUp(int pointerId, Vector2 screenPosition, bool cancelled) = 0;
};

}  // namespace engine
