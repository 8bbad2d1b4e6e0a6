#pragma once
// RenderTexture: a GPU-only render target — a colour image, a depth buffer, or both — that
// passes draw into and later sample (camera colour targets, the shadow map, temporaries).
#include "engine/render/Texture.h"

namespace engine {

enum class ColorFormat : uint8_t { None, RGBA8 };
// Depth24: a depth buffer for drawing only. ShadowMap: a depth texture sampled with
// comparison (sampler2DShadow), for the main light's shadows.
enum class DepthFormat : uint8_t { None, Depth24, ShadowMap };

struct RenderTextureDescriptor {
    int width = 1, height = 1;  // pixels
    ColorFormat color = ColorFormat::RGBA8;
    DepthFormat depth = DepthFormat::Depth24;
    // Samples a pixel (RGBA8 with Depth24 or no depth): above 1 the target is drawn
    // multisampled and cannot be sampled as a texture; copying it resolves the samples.
    int msaaSamples = 1;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

class RenderTexture final : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& desc);

    TextureDimension dimension() const override { return TextureDimension::Render; }
    const RenderTextureDescriptor& descriptor() const { return desc_; }
    // Changes size or formats; the GPU storage is remade at its next use.
    void SetDescriptor(const RenderTextureDescriptor& desc);

private:
    RenderTextureDescriptor desc_;
};

}  // namespace engine
