#pragma once
// SdlInput: turns SDL events into engine::InputEvents — the left mouse button and touches
// become pointers (mouse id 0, each finger id 1, 2, ... while it touches), arrows, WASD,
// space, return and escape become keys; focus changes and the
// app's background / foreground events become app events. Positions become drawable pixels with the origin
// at the bottom-left, y up (SDL's are window points from the top-left). Touch events that
// SDL also reports as mouse events are taken once, as touches.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "engine/platform/Input.h"

namespace engine {

class SdlInput {
public:
    // windowSize: in SDL's window coordinates; drawableSize: in pixels.
    std::optional<InputEvent> Translate(const SDL_Event& e, Vector2Int windowSize,
                                        Vector2Int drawableSize);
    static std::optional<Key> MapKey(SDL_Keycode key);

private:
    int FingerId(SDL_FingerID finger, bool create);
    void DropFinger(SDL_FingerID finger);

    std::vector<std::pair<SDL_FingerID, int>> fingers_;
};

}  // namespace engine
