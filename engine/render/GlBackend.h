#pragma once
// GlBackend: the OpenGL ES 3.0 back-end (the code path of Android and, through Mesa, of the
// desktop and offscreen runs). Needs a current GLES 3.0 context for its whole life.
//
// Meshes, textures and shader programs are uploaded lazily at first use and again when
// their content version moves on; everything is freed with the back-end (the context).
// Each draw list is uploaded once (instance records, merged vertices) and drawn from those
// buffers. Front faces wind clockwise (the engine's convention). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class GlBackend final : public RenderBackend {
public:
    GlBackend();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;

    bool IsNull() const override { return false; }
    void BeginFrame(int backbufferWidth, int backbufferHeight) override;
    void SetRenderTarget(RenderTexture* target) override;
    void Clear(bool color, bool depth, const Color& c) override;
    void Draw(const DrawList& list) override;
    void DrawFullScreen(Material& material, Texture* source, bool behindScene) override;
    void DrawScreen(std::span<const ScreenVertex> vertices, std::span<const uint32_t> indices,
                    std::span<const ScreenDraw> draws) override;
    void Copy(RenderTexture* source, RenderTexture* dest) override;
    bool ReadPixels(RenderTexture* source, Bitmap& out) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
