#include "engine/ui/SdlInputTranslator.h"

#include <SDL.h>

namespace engine {
namespace {

bool MapKey(SDL_Keycode k, Key& out) {
    switch (k) {
        case SDLK_UP: out = Key::Up; return true;
        case SDLK_DOWN: out = Key::Down; return true;
        case SDLK_LEFT: out = Key::Left; return true;
        case SDLK_RIGHT: out = Key::Right; return true;
        case SDLK_w: out = Key::W; return true;
        case SDLK_a: out = Key::A; return true;
        case SDLK_s: out = Key::S; return true;
        case SDLK_d: out = Key::D; return true;
        case SDLK_SPACE: out = Key::Space; return true;
        case SDLK_RETURN: out = Key::Enter; return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: out = Key::Escape; return true;
        default: return false;
    }
}

}  // namespace

bool SdlInputTranslator::Translate(const SDL_Event& e, Vector2 screen, InputEvent& out) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            out = {e.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp, 0,
                   {static_cast<float>(e.button.x), screen.y - static_cast<float>(e.button.y)}};
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return false;
            out = {Type::PointerMove, 0, {static_cast<float>(e.motion.x), screen.y - static_cast<float>(e.motion.y)}};
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            Type t = e.type == SDL_FINGERDOWN ? Type::PointerDown
                     : e.type == SDL_FINGERUP ? Type::PointerUp
                                              : Type::PointerMove;
            out = {t, static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF) + 1,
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
        default: return false;
    }
}

}  // namespace engine
