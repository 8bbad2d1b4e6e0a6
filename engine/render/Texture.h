#pragma once
// Texture: the common part of sampled images — size, filtering, wrapping, and the GPU copy.
// Texture2D and Texture3D hold RGBA8 pixels on the CPU and upload them when their content
// version has moved on; RenderTexture lives on the GPU only. Other 2D images (the UI's)
// hand the back-end their texels through Texels2D.
//
// Pixel rows run bottom to top (row 0 is the bottom of the image, texture coordinate v = 0),
// as GL samples them; PNG files, stored top to bottom, are flipped on load and on save.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/GpuHandle.h"

namespace engine {

enum class TextureDimension : uint8_t { Tex2D, Tex3D, Render };
enum class FilterMode : uint8_t { Point, Bilinear };
enum class WrapMode : uint8_t { Repeat, Clamp };
// Alpha8: one byte a texel, sampled as white with the texel as opacity (glyph coverage).
enum class TexelFormat : uint8_t { RGBA8, Alpha8 };

// The texels of a 2D image as uploaded: width x height in `format`, rows in the image's own
// order (the first row at texture coordinate v = 0).
struct Texels2D {
    const uint8_t* data = nullptr;
    TexelFormat format = TexelFormat::RGBA8;
    bool mipmaps = false;
};

class Texture : public Object {
public:
    Texture() = default;
    Texture(const Texture& other);
    ~Texture() override;

    virtual TextureDimension dimension() const = 0;
    // Images of dimension Tex2D: what the GPU copy is made from.
    virtual Texels2D texels2D() const { return {}; }
    int width() const { return width_; }
    int height() const { return height_; }

    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode m);
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode m);

    // Moves on with every change the GPU copy must follow (pixels, size, sampling).
    uint32_t Version() const { return version_; }
    GpuHandle& gpu() const { return gpu_; }

protected:
    void Touch() { ++version_; }
    // A channel in [0, 1] as its nearest byte (out of range: clamped).
    static uint8_t ToByte(float v) {
        return static_cast<uint8_t>((v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v) * 255.0f + 0.5f);
    }

    int width_ = 0;
    int height_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    WrapMode wrapMode_ = WrapMode::Repeat;

private:
    uint32_t version_ = 1;
    mutable GpuHandle gpu_;
};

}  // namespace engine
