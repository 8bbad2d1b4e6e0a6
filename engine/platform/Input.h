#pragma once
// Input state of the current frame: pointers (mouse and touches alike) and keys.
// Filled by the App from SDL events, or from scripted events in headless runs and tests.
// Screen coordinates are pixels, origin at the bottom-left, y up.
#include <cstdint>
#include <vector>

#include "engine/core/AppEvent.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class PointerPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Pointer {
    int id = 0;  // 0: mouse; touches use their finger id + 1
    Vector2 position;
    Vector2 startPosition;
    PointerPhase phase = PointerPhase::Began;
    bool pressedThisFrame = false;  // went down this frame (even if it also went up)
};

// Keys the game and the desktop controls use.
enum class Key : uint8_t { Up, Down, Left, Right, W, A, S, D, Space, Enter, Escape, Count };

// One scripted or translated input event.
struct InputEvent {
    enum class Type : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, App } type;
    int pointerId = 0;
    Vector2 position;
    Key key = Key::Space;
    AppEvent appEvent = AppEvent::FocusLost;  // Type::App
};

class Input {
public:
    // Pointers touching now or released this frame.
    static const std::vector<Pointer>& Pointers() { return pointers_; }
    static const Pointer* FindPointer(int id);
    static bool GetKey(Key k) { return keys_[static_cast<int>(k)]; }
    static bool GetKeyDown(Key k) { return keysDown_[static_cast<int>(k)]; }
    static Vector2 ScreenSize() { return screenSize_; }
    // The app events of this frame, in the order they came (a pressed Escape adds Back).
    static const std::vector<AppEvent>& AppEvents() { return appEvents_; }
    static void SetScreenSize(Vector2 size) { screenSize_ = size; }

    // Engine side: begin a frame (drops ended pointers, clears per-frame flags), then apply.
    static void BeginFrame();
    static void Apply(const InputEvent& e);
    static void Reset();

private:
    static inline std::vector<Pointer> pointers_;
    static inline std::vector<AppEvent> appEvents_;
    static inline bool keys_[static_cast<int>(Key::Count)] = {};
    static inline bool keysDown_[static_cast<int>(Key::Count)] = {};
    static inline Vector2 screenSize_{720, 1280};
};

}  // namespace engine
