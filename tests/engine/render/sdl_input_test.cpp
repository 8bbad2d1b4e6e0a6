// SDL events to engine input: pointers in bottom-left pixel coordinates, touches once.
#include <gtest/gtest.h>

#include "engine/platform/SdlInput.h"

namespace {

using namespace engine;

// Builds a button event; the defaults describe a left click of an ordinary mouse, so a case spells
// out a button or `which` only when that is the reason for refusing it.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// `state` is SDL's mask of the buttons held during the motion: SDL_BUTTON_LMASK makes a drag, 0 a
// hover.
SDL_Event Motion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    e.motion.which = which;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels as in Mouse and Motion, so
// they scale by the drawable alone: x 0.25 gives 0.25 * 720 = 180, and y 0.25 from the top gives
// 1280 - 320 = 960 from the bottom.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero `repeat` marks a key-down that the system generates while the key stays held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// A 360 x 640 window with a 720 x 1280 drawable (high-density screen).
constexpr Vector2Int kWindow{360, 640}, kDrawable{720, 1280};

// Mouse cases scale window points by 720 / 360 = 2 and flip y: the press at (10, 40) becomes x 20
// and y 1280 - 80 = 1200. In rows with `taken` false, the type, pointer and position are fillers
// that nothing compares.
TEST(SdlInput, EventsBecomePointersAndKeys) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool taken;
        InputEvent::Type type;
        int pointer;
        Vector2 position;
    } cases[] = {
        {"left press",
         Mouse(SDL_MOUSEBUTTONDOWN, 10, 40),
         true,
         InputEvent::Type::PointerDown,
         0,
         {20, 1200}},
        {"drag",
         Motion(100, 600, SDL_BUTTON_LMASK),
         true,
         InputEvent::Type::PointerMove,
         0,
         {200, 80}},
        {"hover", Motion(100, 600, 0), false, {}, 0, {}},
        {"left release",
         Mouse(SDL_MOUSEBUTTONUP, 0, 640),
         true,
         InputEvent::Type::PointerUp,
         0,
         {0, 0}},
        {"right press", Mouse(SDL_MOUSEBUTTONDOWN, 10, 40, SDL_BUTTON_RIGHT), false, {}, 0, {}},
        {"mouse copy of a touch",
         Mouse(SDL_MOUSEBUTTONDOWN, 10, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         false,
         {},
         0,
         {}},
        {"finger down",
         Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f),
         true,
         InputEvent::Type::PointerDown,
         1,
         {180, 960}},
        {"second finger",
         Finger(SDL_FINGERDOWN, 91, 1.0f, 1.0f),
         true,
         InputEvent::Type::PointerDown,
         2,
         {720, 0}},
        {"first moves",
         Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f),
         true,
         InputEvent::Type::PointerMove,
         1,
         {360, 640}},
        {"first lifts",
         Finger(SDL_FINGERUP, 77, 0.5f, 0.5f),
         true,
         InputEvent::Type::PointerUp,
         1,
         {360, 640}},
        {"unknown finger moves", Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), false, {}, 0, {}},
        {"new finger reuses id 1",
         Finger(SDL_FINGERDOWN, 12, 0, 0),
         true,
         InputEvent::Type::PointerDown,
         1,
         {0, 1280}},
    };
    // One translator serves the whole table, so the order of the rows matters. Finger 77 gets
    // pointer 1 and finger 91 pointer 2; lifting 77 frees 1, which finger 12 then receives while
    // 91 still holds 2. Pointer 0 is the mouse's.
    SdlInput input;
    for (const Case& c : cases) {
        auto ev = input.Translate(c.event, kWindow, kDrawable);
        ASSERT_EQ(ev.has_value(), c.taken) << c.what;
        // A refused event has no value to look into, and the ASSERT above has already confirmed
        // that the refusal was expected.
        if (!ev) continue;
        EXPECT_EQ(ev->type, c.type) << c.what;
        EXPECT_EQ(ev->pointerId, c.pointer) << c.what;
        EXPECT_EQ(ev->position, c.position)
            << c.what << ": (" << ev->position.x << ", " << ev->position.y << ")";
    }
}

// A fresh translator is enough here: the key-up of Up is expected to come through although no
// key-down for it was sent.
TEST(SdlInput, KeysOfTheGameAndNoRepeats) {
    SdlInput input;
    auto down = input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_a), kWindow, kDrawable);
    // This has to be an ASSERT, because the lines after it dereference the optional, which is
    // undefined when it is empty.
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEvent::Type::KeyDown);
    EXPECT_EQ(down->key, Key::A);
    EXPECT_FALSE(input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_a, 1), kWindow, kDrawable))
        << "auto-repeat";
    // F5 is a real key press that is not a repeat, so the empty result can come only from the key
    // having no engine counterpart.
    EXPECT_FALSE(input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_F5), kWindow, kDrawable));
    auto up = input.Translate(KeyEvent(SDL_KEYUP, SDLK_UP), kWindow, kDrawable);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEvent::Type::KeyUp);
    EXPECT_EQ(up->key, Key::Up);
}

}  // namespace
