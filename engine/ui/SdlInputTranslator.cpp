/*
 * Converts one SDL event at a time into an engine input event and keeps no state between calls.
 * Translate picks the branch by event type, filters out what the engine does not use, and fills
 * the output only when it returns true. Mouse and finger positions arrive in different units and
 * are both brought to pixels with y growing upwards.
 */
#include "engine/ui/SdlInputTranslator.h"

#include <SDL.h>

#include <utility>

namespace engine {
namespace {

// Leaves the output untouched when no entry matches, so the caller must test the result before
// using the key.
bool MapKey(SDL_Keycode k, Key& out) {
    static constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
        {SDLK_UP, Key::Up},        {SDLK_DOWN, Key::Down},     {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},  {SDLK_w, Key::W},           {SDLK_a, Key::A},
        {SDLK_s, Key::S},          {SDLK_d, Key::D},           {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Enter}, {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
    };
    for (const auto& [code, key] : kKeys)
        if (code == k) {
            out = key;
            return true;
        }
    return false;
}

}  // namespace

bool SdlInputTranslator::Translate(const SDL_Event& e, Vector2 screen, InputEvent& out) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            // SDL's mouse y grows downwards, hence the subtraction: in a window 600 high, y 100
            // becomes 500.
            out = {e.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp,
                   0,
                   {static_cast<float>(e.button.x), screen.y - static_cast<float>(e.button.y)}};
            return true;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so hovering yields no move events.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK))
                return false;
            out = {Type::PointerMove,
                   0,
                   {static_cast<float>(e.motion.x), screen.y - static_cast<float>(e.motion.y)}};
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            Type t = e.type == SDL_FINGERDOWN ? Type::PointerDown
                     : e.type == SDL_FINGERUP ? Type::PointerUp
                                              : Type::PointerMove;
            // The mask keeps the low 30 bits, so the id fits an int and is not negative; adding 1
            // keeps finger 0 apart from the mouse, which is pointer 0.
            out = {t,
                   static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF) + 1,
                   {e.tfinger.x * screen.x, (1.0f - e.tfinger.y) * screen.y}};
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return false;
            Key k;
            if (!MapKey(e.key.keysym.sym, k)) return false;
            out = {e.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp, 0, {}, k};
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
