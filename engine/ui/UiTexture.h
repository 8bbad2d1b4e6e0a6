#pragma once
// UiTexture: pixels for UI drawing, kept on the CPU; a Texture, so the render back-end
// uploads it (again when it changes) and frees its GPU copy after it is gone. Textures
// loaded by resource path are cached for the whole run (the cache owns them); code-made
// textures (the glyph atlas, tests) are owned by their maker.
//
// Rows run top to bottom (row 0 is the top row, as in image files) and UI quads sample
// them so: texture coordinate v = 0 is the top. Bilinear, clamped, no mipmaps. A texture
// may outlive the GL context (it is uploaded again into a new one). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class UiTexture final : public Texture {
public:
    // Alpha8 textures draw as white with the texel as opacity (glyphs).
    enum class Format : uint8_t { Rgba8, Alpha8 };

    UiTexture(int width, int height, Format format);
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    // "<path>.png" under the resource root, decoded once and cached. ResourceError when the
    // file is missing or not an image.
    static UiTexture* Load(const std::string& path);
    static bool Exists(const std::string& path);
    // One opaque white texel: untextured images draw with it.
    static UiTexture* White();

    TextureDimension dimension() const override { return TextureDimension::Tex2D; }
    Texels2D texels2D() const override;

    Format format() const { return format_; }
    int BytesPerPixel() const { return format_ == Format::Rgba8 ? 4 : 1; }
    // Row 0 is the top row, as in image files.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Call after changing pixels(): the next draw uploads them again.
    void MarkDirty() { Touch(); }

private:
    Format format_;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
