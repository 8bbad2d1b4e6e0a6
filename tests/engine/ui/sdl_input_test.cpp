// SDL events become the engine's input events: y flipped to bottom-up pixels, fingers as
// their own pointers, touch-synthesised mouse events dropped, key repeats dropped.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/ui/SdlInputTranslator.h"

using namespace engine;

// Runs SdlInputTranslator::Translate over a table of hand-built SDL events, with no window or
// event loop. Small lambdas fill the part of the SDL_Event union that belongs to each event type.
// The loop first checks whether the event was accepted and then compares the fields that have
// meaning for its kind.
TEST(SdlInputTranslatorTest, TranslatesPointersAndKeys) {
    const Vector2 screen{720, 1280};
    using T = InputEvent::Type;
    struct Row {
        SDL_Event event;
        // The expected return value. When it is false the remaining columns are fillers and are
        // not compared.
        bool taken;
        T type;
        // The mouse is pointer 0 and a finger is its SDL id plus one, so finger 0 becomes 1 and
        // cannot be confused with the mouse.
        int pointer;
        // Mouse y is subtracted from the screen height: 200 becomes 1280 - 200 = 1080.
        Vector2 position;
        Key key;
    };
    auto mouseButton = [](Uint32 type, Uint32 which, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    };
    // `state` is the mask of held buttons. Motion counts as a pointer move with the left button
    // down and is dropped when the mask is 0.
    auto motion = [](Uint32 which, Uint32 state, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.state = state;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    };
    // SDL gives touch positions as fractions of the window from its top-left, so (0.5, 0.25)
    // becomes (360, 0.75 * 1280 = 960).
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    // A nonzero `repeat` marks a key press generated by holding the key. Keys the engine has no
    // use for, such as q, are refused as well.
    auto key = [](Uint32 type, SDL_Keycode sym, Uint8 repeat) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    };
    const Row rows[] = {
        {mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 100, 200),
         true,
         T::PointerDown,
         0,
         {100, 1080},
         Key::Space},
        {mouseButton(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 0, 1280),
         true,
         T::PointerUp,
         0,
         {0, 0},
         Key::Space},
        {mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 1, 1),
         false,
         T::PointerDown,
         0,
         {},
         Key::Space},
        {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 1, 1),
         false,
         T::PointerDown,
         0,
         {},
         Key::Space},
        {motion(0, SDL_BUTTON_LMASK, 10, 20), true, T::PointerMove, 0, {10, 1260}, Key::Space},
        {motion(0, 0, 10, 20), false, T::PointerMove, 0, {}, Key::Space},  // hovering
        {finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f), true, T::PointerDown, 1, {360, 960}, Key::Space},
        {finger(SDL_FINGERMOTION, 3, 1.0f, 1.0f), true, T::PointerMove, 4, {720, 0}, Key::Space},
        {finger(SDL_FINGERUP, 3, 0.0f, 0.0f), true, T::PointerUp, 4, {0, 1280}, Key::Space},
        {key(SDL_KEYDOWN, SDLK_w, 0), true, T::KeyDown, 0, {}, Key::W},
        {key(SDL_KEYUP, SDLK_LEFT, 0), true, T::KeyUp, 0, {}, Key::Left},
        {key(SDL_KEYDOWN, SDLK_AC_BACK, 0), true, T::KeyDown, 0, {}, Key::Escape},
        {key(SDL_KEYDOWN, SDLK_d, 1), false, T::KeyDown, 0, {}, Key::D},  // auto-repeat
        {key(SDL_KEYDOWN, SDLK_q, 0), false, T::KeyDown, 0, {}, Key::Space},
    };
    int i = 0;
    for (const Row& row : rows) {
        InputEvent out{};
        // A wrong return value ends the test here, since the fields of `out` would then mean
        // nothing.
        ASSERT_EQ(SdlInputTranslator::Translate(row.event, screen, out), row.taken) << "row " << i;
        if (row.taken) {
            EXPECT_EQ(out.type, row.type) << "row " << i;
            // Key rows have no meaningful pointer or position, and pointer rows carry Key::Space
            // as a filler, so each kind is compared on its own fields.
            if (row.type == T::KeyDown || row.type == T::KeyUp) {
                EXPECT_EQ(out.key, row.key) << "row " << i;
            } else {
                EXPECT_EQ(out.pointerId, row.pointer) << "row " << i;
                EXPECT_EQ(out.position, row.position) << "row " << i;
            }
        }
        ++i;
    }
}
