#pragma once
// Window: the SDL2 window with its OpenGL ES 3.0 context, current on the main thread for
// the window's life. Resizable; vsync off (the frame loop caps the frame rate itself).
//
// Video driver: SDL_VIDEODRIVER when set (offscreen renders real frames through Mesa
// without a display); otherwise the first real display driver that starts. With neither a
// display nor SDL_VIDEODRIVER, construction throws WindowError with a one-line message
// naming both ways to run without a display.
#include <string>

#include "engine/math/Vector2Int.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/WindowError.h"

struct SDL_Window;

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

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    SdlInput input_;
};

}  // namespace engine
