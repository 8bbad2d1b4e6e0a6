/*
 * Translates one SDL event at a time into at most one engine event; an empty result means the
 * event is of no interest. Keys go through a fixed table and positions are converted to
 * bottom-left pixels. The only state kept between calls is the list of touching fingers with their
 * small ids, which a finger-down event fills and a finger-up event clears, so events must be
 * passed in the order SDL delivers them.
 */
#include "engine/platform/SdlInput.h"

#include <algorithm>

namespace engine {

std::optional<Key> SdlInput::MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // Android's back button
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

// Looks up the id of a touching finger. For an unknown finger it hands out a new id if create is
// true, otherwise it returns -1.
int SdlInput::FingerId(SDL_FingerID finger, bool create) {
    for (auto& [f, id] : fingers_)
        if (f == finger) return id;
    if (!create) return -1;
    // The smallest id not in use, so ids stay small and are reused.
    int id = 1;
    // With ids 1 and 3 in use, 1 is taken and 2 is free, so the new finger gets 2. Counting starts
    // at 1 because 0 is the mouse.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& p) { return p.second == id; }))
        ++id;
    fingers_.emplace_back(finger, id);
    return id;
}

void SdlInput::DropFinger(SDL_FingerID finger) {
    std::erase_if(fingers_, [&](const auto& p) { return p.first == finger; });
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& e, Vector2Int windowSize,
                                              Vector2Int drawableSize) {
    // Pixels per window unit: a window 720 wide with a drawable 1440 wide gives 2. A window size
    // of zero falls back to 1 instead of dividing by zero.
    const float sx = windowSize.x > 0
                         ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x)
                         : 1.0f;
    const float sy = windowSize.y > 0
                         ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y)
                         : 1.0f;
    // Scales to pixels and flips y: with a drawable 2560 high and sy 2, window y 100 becomes 2560
    // - 200 = 2360.
    auto fromWindow = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * sx,
                       static_cast<float>(drawableSize.y) - static_cast<float>(y) * sy);
    };
    // SDL gives touch positions as fractions of the window, so they need the drawable size but not
    // sx and sy: y 0.25 at height 2560 becomes 1920.
    auto fromTouch = [&](float x, float y) {
        return Vector2(x * static_cast<float>(drawableSize.x),
                       (1.0f - y) * static_cast<float>(drawableSize.y));
    };
    InputEvent out{};
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL_TOUCH_MOUSEID marks mouse events that SDL made from touches; letting them
            // through would press pointer 0 along with the finger's own pointer.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                     : InputEvent::Type::PointerUp;
            out.pointerId = 0;
            out.position = fromWindow(e.button.x, e.button.y);
            return out;
        case SDL_MOUSEMOTION:
            // The mouse is a pointer only while its left button is held, so plain hovering yields
            // nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK))
                return std::nullopt;
            out.type = InputEvent::Type::PointerMove;
            out.pointerId = 0;
            out.position = fromWindow(e.motion.x, e.motion.y);
            return out;
        case SDL_FINGERDOWN:
            out.type = InputEvent::Type::PointerDown;
            out.pointerId = FingerId(e.tfinger.fingerId, true);
            out.position = fromTouch(e.tfinger.x, e.tfinger.y);
            return out;
        case SDL_FINGERMOTION: {
            int id = FingerId(e.tfinger.fingerId, false);
            // The finger's press never got here, for instance because the window's event filter
            // took it, so there is no pointer to move.
            if (id < 0) return std::nullopt;
            out.type = InputEvent::Type::PointerMove;
            out.pointerId = id;
            out.position = fromTouch(e.tfinger.x, e.tfinger.y);
            return out;
        }
        case SDL_FINGERUP: {
            int id = FingerId(e.tfinger.fingerId, false);
            if (id < 0) return std::nullopt;
            // The id has to be looked up before this, since dropping the finger frees it for the
            // next touch.
            DropFinger(e.tfinger.fingerId);
            out.type = InputEvent::Type::PointerUp;
            out.pointerId = id;
            out.position = fromTouch(e.tfinger.x, e.tfinger.y);
            return out;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key yields a single KeyDown.
            if (e.key.repeat) return std::nullopt;
            auto key = MapKey(e.key.keysym.sym);
            if (!key) return std::nullopt;
            out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            out.key = *key;
            return out;
        }
        case SDL_WINDOWEVENT:
            // Other window events, resizes among them, are ignored here; Window::PumpEvents reads
            // the size itself.
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST &&
                e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED)
                return std::nullopt;
            out.type = InputEvent::Type::App;
            out.appEvent = e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? AppEvent::FocusLost
                                                                        : AppEvent::FocusGained;
            return out;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            out.type = InputEvent::Type::App;
            out.appEvent = e.type == SDL_APP_WILLENTERBACKGROUND ? AppEvent::WillEnterBackground
                                                                 : AppEvent::DidEnterForeground;
            return out;
        default:
            return std::nullopt;
    }
}

}  // namespace engine
