/*
 * Connects the renderer to the application's frame loop, with a window and GL or with neither.
 * Render decides whether this frame is drawn and, if so, runs the pipeline over every camera;
 * EndFrame then reads back pixels if they are wanted and presents. The two are linked by
 * drewThisFrame_, so a skipped frame is neither captured nor swapped.
 */
#include "engine/render/RenderModule.h"

#include "engine/physics/PhysicsModule.h"
#include "engine/render/Camera.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Texture3D.h"
#include "engine/render/volume/VolumeProfile.h"
#include "engine/resources/ResourceError.h"

namespace engine {

ENGINE_REGISTER_MODULE(RenderModule)

namespace {

std::unique_ptr<Window> OpenWindow(const AppConfig& config) {
    if (config.headless) return nullptr;
    Window::Settings s;
    s.width = config.windowWidth;
    s.height = config.windowHeight;
    return std::make_unique<Window>(s);
}

std::unique_ptr<RenderBackend> MakeBackend(bool windowed) {
    if (windowed) return std::make_unique<GlBackend>();
    return std::make_unique<NullBackend>();
}

}  // namespace

// The initialisers rely on member order: the window exists before the back-end is chosen, and the
// back-end and stats before the context that keeps references to them.
RenderModule::RenderModule(App& app)
    : app_(app),
      window_(OpenWindow(app.config())),
      backend_(MakeBackend(window_ != nullptr)),
      context_(*backend_, stats_) {
    // Taps that the UI declines go into the world along the main camera's ray.
    PhysicsModule::SetTapRayProvider(MainCameraTapRay);
    // Volume profiles name their textures by resource path; the loaded textures are cached
    // for the run, so the plain pointers that volume parameters hold stay valid.
    VolumeProfile::SetTextureLoaders(
        [](const std::string& path) { return Texture2D::Load(path).get(); },
        [](const std::string& path) { return Texture3D::Load(path).get(); });
    if (window_) {
        app.SetEventPump([this] { return window_->PumpEvents(); });
    } else {
        Input::SetScreenSize(Vector2(static_cast<float>(app.config().windowWidth),
                                     static_cast<float>(app.config().windowHeight)));
        if (!app.config().screenshotPath.empty())
            std::fprintf(stderr,
                         "sinkhole: --headless draws nothing, so no screenshot is written to %s\n",
                         app.config().screenshotPath.c_str());
    }
}

RenderModule::~RenderModule() {
    // The event pump captures this module, so it must be taken back before the window goes.
    PhysicsModule::SetTapRayProvider(nullptr);
    if (window_) app_.SetEventPump(nullptr);
    // GPU objects go with the back-end, before the context goes with the window.
    backend_.reset();
    window_.reset();
}

RenderModule* RenderModule::Current() {
    App* app = App::Current();
    return app ? app->GetModule<RenderModule>() : nullptr;
}

void RenderModule::Render() {
    drewThisFrame_ = false;
    if (!window_ && !drawHeadless_) return;
    // A capture request or a screenshot due on the last frame still forces drawing here.
    if (window_ && drawOnlyCaptured_ && !captureRequested_ &&
        !(!app_.config().screenshotPath.empty() && IsLastFrame()))
        return;
    // Reset only when a frame is drawn, so a skipped frame leaves the earlier numbers in place.
    stats_.Reset();
    int w = static_cast<int>(Input::ScreenSize().x), h = static_cast<int>(Input::ScreenSize().y);
    if (window_) {
        // Windowed rendering uses the drawable's size in pixels rather than the input screen size.
        Vector2Int d = window_->drawableSize();
        w = d.x;
        h = d.y;
    }
    backend_->BeginFrame(w, h);
    pipeline_.Render(context_, Camera::allCameras(), w, h);
    drewThisFrame_ = true;
}

bool RenderModule::IsLastFrame() const {
    const int64_t frames = app_.config().frames;
    // FramesRun() does not yet count the current frame: with frames at 10, this turns true when it
    // returns 9. A negative limit means no last frame until quit is requested.
    return Application::QuitRequested() || (frames >= 0 && app_.FramesRun() + 1 >= frames);
}

void RenderModule::EndFrame() {
    if (!window_ || !drewThisFrame_) return;
    const std::string& shot = app_.config().screenshotPath;
    const bool saveShot = !shot.empty() && !screenshotSaved_ && IsLastFrame();
    // One read serves both a capture and the screenshot. It comes before Swap, because the back
    // buffer's contents are not dependable after presenting.
    if (captureRequested_ || saveShot) {
        backend_->ReadPixels(nullptr, captured_);
        captureRequested_ = false;
    }
    if (saveShot) {
        // Set before writing, so a failed write throws once and is not tried again.
        screenshotSaved_ = true;
        if (!captured_.WritePng(shot)) throw ResourceError(shot, "cannot write the screenshot");
    }
    window_->Swap();
}

}  // namespace engine
