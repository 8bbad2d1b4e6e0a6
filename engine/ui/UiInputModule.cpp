#include "engine/ui/UiInputModule.h"

#include "engine/platform/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiPointerHandler.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
UiPointerHandler* LiveHandler(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c && c->IsLive() ? dynamic_cast<UiPointerHandler*>(c) : nullptr;
}
}  // namespace

bool UiInputModule::Track(Capture& c, bool releasedByNewPress) {
    UiPointerHandler* h = LiveHandler(c.handler);
    const Pointer* p = Input::FindPointer(c.pointerId);
    if (!h || !p || releasedByNewPress) {
        // The handler went away, or the pointer's release was never seen.
        if (h) h->OnPointerUp(c.pointerId, c.lastPosition, true);
        return false;
    }
    if (p->position != c.lastPosition) {
        c.lastPosition = p->position;
        h->OnPointerDrag(c.pointerId, p->position);
    }
    if (p->phase == PointerPhase::Ended) {
        h->OnPointerUp(c.pointerId, p->position, false);
        return false;
    }
    return true;
}

void UiInputModule::BeginFrame() {
    // Index loop: a handler's reaction (a click handler) may run arbitrary game code.
    for (size_t i = 0; i < captures_.size();) {
        const Pointer* p = Input::FindPointer(captures_[i].pointerId);
        // Down again this frame under the same id: the old press ended unseen.
        bool reused = p && p->pressedThisFrame;
        if (Track(captures_[i], reused)) {
            ++i;
        } else {
            captures_.erase(captures_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (Joystick* j : Joystick::Live()) j->UpdateFromKeyboard();
}

bool UiInputModule::Tap(Vector2 screenPos) {
    UiHit hit = UiSystem::Raycast(screenPos);
    if (!hit.object) return false;
    UiPointerHandler* h = hit.AsHandler();
    if (!h) return true;  // an element without a handler still covers what is behind it
    // The pointer that went down here this frame.
    const Pointer* pointer = nullptr;
    for (const Pointer& p : Input::Pointers())
        if (p.pressedThisFrame && p.startPosition == screenPos) {
            bool taken = false;
            for (const Capture& c : captures_) taken = taken || c.pointerId == p.id;
            if (!taken) {
                pointer = &p;
                break;
            }
        }
    int id = pointer ? pointer->id : -1;
    h->OnPointerDown(id, screenPos);
    if (!pointer) return true;
    captures_.push_back({id, Ref<Component>(hit.handler), screenPos});
    // A press that already moved or ended within this frame is followed up at once.
    if (!Track(captures_.back(), false)) captures_.pop_back();
    return true;
}

ENGINE_REGISTER_MODULE(UiInputModule)

}  // namespace engine
