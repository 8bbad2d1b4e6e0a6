/*
 * Keeps the input state of one frame in static members. BeginFrame first turns the last frame's
 * transitions into a steady state, then Apply folds in the new events one by one, in the order
 * they came.
 */
#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

// The result points into pointers_, so do not keep it past the next Apply, BeginFrame or Reset.
const Pointer* Input::FindPointer(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::BeginFrame() {
    // Must run before the loop below, which overwrites the Ended mark.
    std::erase_if(pointers_, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
    for (auto& p : pointers_) {
        p.phase = PointerPhase::Stationary;
        p.pressedThisFrame = false;
    }
    std::fill(std::begin(keysDown_), std::end(keysDown_), false);
    appEvents_.clear();
}

void Input::Apply(const InputEvent& e) {
    auto find = [&](int id) -> Pointer* {
        for (auto& p : pointers_)
            if (p.id == id) return &p;
        return nullptr;
    };
    switch (e.type) {
        case InputEvent::Type::PointerDown: {
            Pointer* p = find(e.pointerId);
            // A press for an id still in the list restarts that entry, so ids stay unique.
            if (!p) {
                pointers_.push_back({});
                p = &pointers_.back();
            }
            *p = Pointer{e.pointerId, e.position, e.position, PointerPhase::Began, true};
            break;
        }
        case InputEvent::Type::PointerMove:
            if (Pointer* p = find(e.pointerId)) {
                p->position = e.position;
                // Began outlives a move in the same frame, so readers do not miss the press.
                if (p->phase != PointerPhase::Began) p->phase = PointerPhase::Moved;
            }
            break;
        case InputEvent::Type::PointerUp:
            if (Pointer* p = find(e.pointerId)) {
                p->position = e.position;
                p->phase = PointerPhase::Ended;
            }
            break;
        case InputEvent::Type::KeyDown:
            // Only a key that was up counts as pressed; a second KeyDown without a KeyUp adds no
            // further Back.
            if (!keys_[static_cast<int>(e.key)]) {
                keysDown_[static_cast<int>(e.key)] = true;
                if (e.key == Key::Escape) appEvents_.push_back(AppEvent::Back);
            }
            keys_[static_cast<int>(e.key)] = true;
            break;
        case InputEvent::Type::KeyUp: keys_[static_cast<int>(e.key)] = false; break;
        case InputEvent::Type::App: appEvents_.push_back(e.appEvent); break;
    }
}

void Input::Reset() {
    pointers_.clear();
    std::fill(std::begin(keys_), std::end(keys_), false);
    std::fill(std::begin(keysDown_), std::end(keysDown_), false);
    appEvents_.clear();
}

}  // namespace engine
