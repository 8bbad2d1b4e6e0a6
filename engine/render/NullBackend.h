/*
 * Implements the RenderBackend interface with empty bodies, so code that issues draw calls can run
 * without a graphics device. It keeps no state, so calls may come in any order.
 */
#pragma once
// NullBackend: the back-end of headless runs — accepts every call and draws nothing.
#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend final : public RenderBackend {
public:
    bool IsNull() const override { return true; }
    void BeginFrame(int, int) override {}
    void SetRenderTarget(RenderTexture*) override {}
    void Clear(bool, bool, const Color&) override {}
    void Draw(const DrawList&) override {}
    void DrawFullScreen(Material&, Texture*, bool) override {}
    void DrawScreen(std::span<const ScreenVertex>, std::span<const uint32_t>,
                    std::span<const ScreenDraw>) override {}
    void Copy(RenderTexture*, RenderTexture*) override {}
    // False tells the caller that the bitmap was not filled.
    bool ReadPixels(RenderTexture*, Bitmap&) override { return false; }
};

}  // namespace engine
