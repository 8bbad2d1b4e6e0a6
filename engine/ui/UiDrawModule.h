#pragma once
// UiDrawModule: draws the canvases over the frame. Its Order is above the renderer's, so
// its Render runs after the 3D scene has been drawn. The frame must be presented (the
// window swapped, a screenshot read) after every module's Render, that is in EndFrame,
// or the UI is missing from it. Taps are the other UI module's (UiInputModule): one
// Order serves both taps and drawing, and the UI needs to be first for one, last for the
// other.
//
// It draws through the renderer's back-end into the window's framebuffer; in headless runs,
// and in frames whose scene was not drawn, it draws nothing (layout and taps work
// regardless, see UiInputModule).
#include "engine/platform/App.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

class UiDrawModule final : public AppModule {
public:
    static constexpr int kOrder = 1000;

    explicit UiDrawModule(App& app) : app_(app) {}
    int Order() const override { return kOrder; }
    void Render() override;

    // This frame's quads (for tests and tools).
    const UiDrawList& drawList() const { return list_; }
    UiRenderer& renderer() { return renderer_; }

private:
    App& app_;
    UiDrawList list_;
    UiRenderer renderer_;
};

}  // namespace engine
