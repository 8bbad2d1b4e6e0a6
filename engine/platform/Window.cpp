/*
 * Brings up SDL video, a window and a GL context in that order, and feeds SDL's events to Input.
 * The constructor either finishes with all three in place or undoes what it has made and throws
 * WindowError. Each PumpEvents call drains SDL's queue, offers events to the optional filter, and
 * passes the rest through SdlInput to Input::Apply.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstring>

#include "engine/platform/Input.h"
#include "engine/platform/LoadedLibraries.h"

namespace engine {
namespace {

constexpr const char* kNoDisplay =
    "no display found: set SDL_VIDEODRIVER=offscreen to render without a display, "
    "or pass --headless to run without rendering";

// Drivers that run without a display; only taken when asked for by name.
bool IsDisplaylessDriver(const char* name) {
    return std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0 ||
           std::strcmp(name, "evdev") == 0;
}

// A desktop driver whose display is plainly absent is not tried (trying it prints noise).
bool DisplayMayExist(const char* name) {
    // Only the presence of the variable is checked, so an empty value still lets the driver be
    // tried.
    if (std::strcmp(name, "x11") == 0) return SDL_getenv("DISPLAY") != nullptr;
    if (std::strcmp(name, "wayland") == 0) return SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    return true;
}

// Returns with the video subsystem started, or throws. The caller owes one SDL_QuitSubSystem for
// it, paid by the destructor or by the constructor's failure paths.
void StartVideo() {
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // An empty variable counts as unset. A driver asked for by name gets no fallback: if it fails,
    // the error is reported.
    if (requested && *requested) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw WindowError(std::string("cannot start video driver \"") + requested +
                              "\": " + SDL_GetError());
        return;
    }
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (IsDisplaylessDriver(name) || !DisplayMayExist(name)) continue;
        // The hint limits SDL to this one driver for the next call; it is reset at once so that it
        // does not affect later starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
        const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (ok) return;
    }
    throw WindowError(kNoDisplay);
}

}  // namespace

Window::Window(const Settings& settings) {
    StartVideo();
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                   (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!window_) {
        // The text is copied first because the cleanup calls may change SDL's error. Cleanup is
        // done by hand since a constructor that throws never gets its destructor run.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot open a window: " + error);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot create an OpenGL ES 3.0 context: " + error);
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // Done once the context exists, so that libraries loaded for it are pinned too.
    PinLoadedLibraries();
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(0);
    Vector2Int d = drawableSize();
    Input::SetScreenSize(Vector2(static_cast<float>(d.x), static_cast<float>(d.y)));
}

Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2Int Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

Vector2Int Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

const char* Window::videoDriver() const {
    return SDL_GetCurrentVideoDriver();
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

bool Window::PumpEvents() {
    bool keepRunning = true;
    const Vector2Int win = size();
    const Vector2Int drawable = drawableSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            // The loop goes on after a quit, so the events queued behind it are still handled.
            keepRunning = false;
            continue;
        }
        if (filter_ && filter_(e)) continue;
        if (auto ev = input_.Translate(e, win, drawable)) Input::Apply(*ev);
    }
    // Read again because the window may have been resized while events were pumped.
    const Vector2Int now = drawableSize();
    Input::SetScreenSize(Vector2(static_cast<float>(now.x), static_cast<float>(now.y)));
    return keepRunning;
}

}  // namespace engine
