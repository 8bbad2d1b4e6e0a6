#pragma once
// RenderBackend: the GPU side of rendering — GlBackend (OpenGL ES 3.0) or NullBackend
// (headless: does nothing). Everything above it (culling, batching, passes, command
// buffers) runs the same for both. Main thread only.
#include <cstdint>
#include <span>

#include "engine/math/Color.h"
#include "engine/render/ScreenDraw.h"

namespace engine {

struct DrawList;
struct Bitmap;
class Material;
class RenderTexture;
class Texture;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool IsNull() const = 0;

    // Start of a frame drawn to a window framebuffer of this size (pixels).
    virtual void BeginFrame(int backbufferWidth, int backbufferHeight) = 0;
    // nullptr: the window's framebuffer. Sets the viewport to the whole target.
    virtual void SetRenderTarget(RenderTexture* target) = 0;
    virtual void Clear(bool color, bool depth, const Color& c) = 0;
    virtual void Draw(const DrawList& list) = 0;
    // A full-screen triangle with `material`; `source` (may be null) is bound as "_MainTex".
    // behindScene: drawn at the far plane with depth testing, so it only covers what nothing
    // else drew (the sky).
    virtual void DrawFullScreen(Material& material, Texture* source, bool behindScene) = 0;
    // Screen-space triangles over the current target, one GL draw per entry of `draws`
    // (see ScreenDraw.h).
    virtual void DrawScreen(std::span<const ScreenVertex> vertices,
                            std::span<const uint32_t> indices,
                            std::span<const ScreenDraw> draws) = 0;
    // Copies colour; nullptr is the window's framebuffer.
    virtual void Copy(RenderTexture* source, RenderTexture* dest) = 0;
    // Reads colour (nullptr: the window's framebuffer) into `out`, rows bottom up.
    virtual bool ReadPixels(RenderTexture* source, Bitmap& out) = 0;
};

}  // namespace engine
