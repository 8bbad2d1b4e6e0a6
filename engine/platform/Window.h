#pragma once
// Window: the SDL2 window with its OpenGL ES 3.0 context, current on the main thread for
// the window's life. Resizable; vsync off (the frame loop caps the frame rate itself).
//
// Video driver: SDL_VIDEODRIVER when set (offscreen renders real frames through Mesa
// without a display); otherwise the first real display driver that starts. With neither a
// display nor SDL_VIDEODRIVER, construction throws WindowError with a one-line message
// naming both ways to run without a display.
#include <functional>
#include <string>

#include "engine/math/Vector2Int.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/WindowError.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Window {
public:
    struct Settings {
        std::string title = "sinkhole";
        int width = 720, height = 1280;  // window size, SDL window coordinates
        bool resizable = true;
    };

    explicit Window(const Settings& settings);
    ~Window();
    Window(const Window&) = delete;

    Vector2Int size() const;          // window coordinates
    Vector2Int drawableSize() const;  // pixels of the GL framebuffer
    const char* videoDriver() const;
    void Swap();
    // Hands this frame's SDL events to engine::Input (and keeps Input::ScreenSize current).
    // Returns false when the user asked to quit (window closed).
    bool PumpEvents();
    // Sees every SDL event first; an event it returns true for does not reach engine::Input
    // (a tool's own UI taking the mouse). Null: none. Main thread only.
    void SetEventFilter(std::function<bool(const SDL_Event&)> filter) {
        filter_ = std::move(filter);
    }

    // For libraries that draw into this window with its context (a tool's UI).
    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    SdlInput input_;
    std::function<bool(const SDL_Event&)> filter_;
};

}  // namespace engine
