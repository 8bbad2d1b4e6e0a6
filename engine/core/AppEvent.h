#pragma once
#include <cstdint>

namespace engine {

// What the system tells the app about its life: the window lost or regained the input
// focus, the app is about to go to the background or came back to the foreground (phones),
// or the back key was pressed (Escape; Android's back button). The App raises these
// through Application::AppEventAction at step 1 of the frame.
enum class AppEvent : uint8_t {
    FocusLost,
    FocusGained,
    WillEnterBackground,
    DidEnterForeground,
    Back
};

}  // namespace engine
