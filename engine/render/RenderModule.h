#pragma once
// RenderModule: the renderer's place in the frame loop (an AppModule, made by every App).
//
// Windowed (AppConfig::headless false): opens the Window with its GLES 3.0 context,
// installs its event pump as the App's input source and renders every frame through
// GlBackend. Headless: no SDL video at all and the NullBackend; frames are not built unless
// SetDrawHeadless(true) asks for it (benchmarks measure frame building that way), so a
// headless run costs next to nothing.
//
// Order 100: renders after modules with a lower order (a camera rig placing the camera)
// and before those with a higher one (canvases drawn over the scene). Presents the frame
// at EndFrame; with AppConfig::screenshotPath set, the last frame (config.frames reached,
// or quit requested) is saved as a PNG first — a file that cannot be written is a
// ResourceError.
#include <memory>
#include <string>

#include "engine/platform/App.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Window;

class RenderModule final : public AppModule {
public:
    explicit RenderModule(App& app);
    ~RenderModule() override;

    // The module of the current App; nullptr without one.
    static RenderModule* Current();

    int Order() const override { return 100; }
    void Render() override;
    void EndFrame() override;

    bool headless() const { return !window_; }
    void SetDrawHeadless(bool on) { drawHeadless_ = on; }
    // Windowed: draw only the frames that are captured (CaptureNextFrame, the screenshot),
    // for tests that play long stretches at a large size and look at a few frames. The
    // frame loop, cameras and layout run as ever; only the drawing is skipped.
    void SetDrawOnlyCaptured(bool on) { drawOnlyCaptured_ = on; }
    // Whether this frame's scene was drawn (modules drawing over it follow suit).
    bool drewThisFrame() const { return drewThisFrame_; }
    RenderPipeline& pipeline() { return pipeline_; }
    RenderBackend& backend() { return *backend_; }
    Window* window() const { return window_.get(); }
    // What the last frame drew; valid when drewLastFrame() (until the next frame's render).
    const RenderStats& stats() const { return stats_; }
    bool drewLastFrame() const { return drewThisFrame_; }

    // The next frame's final image (the window's pixels before presenting) is kept; read it
    // with capturedFrame() after that frame.
    void CaptureNextFrame() { captureRequested_ = true; }
    const Bitmap& capturedFrame() const { return captured_; }

private:
    bool IsLastFrame() const;

    App& app_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderBackend> backend_;
    RenderStats stats_;
    RenderContext context_;
    RenderPipeline pipeline_;
    bool drawHeadless_ = false;
    bool drawOnlyCaptured_ = false;
    bool drewThisFrame_ = false;
    bool captureRequested_ = false;
    bool screenshotSaved_ = false;
    Bitmap captured_;
};

}  // namespace engine
