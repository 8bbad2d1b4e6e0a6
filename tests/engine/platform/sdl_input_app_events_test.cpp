// SDL's focus and background events become app events.
#include <gtest/gtest.h>

#include "engine/platform/SdlInput.h"

using namespace engine;

// Each row feeds one SDL event through the same SdlInput; the resize is a window event that gives
// no app event, marked by nullopt.
TEST(SdlInputAppEvents, FocusAndBackgroundEventsTranslate) {
    struct Row {
        SDL_Event event;
        std::optional<AppEvent> expected;
    };
    // Window events share one type and are told apart by window.event, while the app events below
    // have a type each.
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    const Row rows[] = {
        {window(SDL_WINDOWEVENT_FOCUS_LOST), AppEvent::FocusLost},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), AppEvent::FocusGained},
        {window(SDL_WINDOWEVENT_RESIZED), std::nullopt},
        {app(SDL_APP_WILLENTERBACKGROUND), AppEvent::WillEnterBackground},
        {app(SDL_APP_DIDENTERFOREGROUND), AppEvent::DidEnterForeground},
    };
    SdlInput input;
    for (const Row& row : rows) {
        auto out = input.Translate(row.event, {720, 1280}, {720, 1280});
        // Fatal on a mismatch, so past the next line both optionals hold a value; the resize row
        // stops there.
        ASSERT_EQ(out.has_value(), row.expected.has_value());
        if (!out) continue;
        EXPECT_EQ(out->type, InputEvent::Type::App);
        EXPECT_EQ(out->appEvent, *row.expected);
    }
}
