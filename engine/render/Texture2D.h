#pragma once
// Texture2D: an RGBA8 image sampled by shaders, from a PNG resource or made at run time.
//
// Resources: "Textures/Atlas" reads "Textures/Atlas.png", and, when present, the sampling
// settings of "Textures/Atlas.texture.json": {"filter": "point"|"bilinear",
// "wrap": "repeat"|"clamp", "mipmaps": true|false}. Loaded textures are cached by file and
// shared; a missing or undecodable file is a ResourceError.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace engine {

class Texture2D final : public Texture {
public:
    // A new texture of the given size, every pixel transparent black.
    Texture2D(int width, int height);
    explicit Texture2D(Bitmap image);

    static std::shared_ptr<Texture2D> Load(const std::string& path);
    // nullptr when "<path>.png" does not exist (undecodable is still an error).
    static std::shared_ptr<Texture2D> TryLoad(const std::string& path);

    TextureDimension dimension() const override { return TextureDimension::Tex2D; }
    Texels2D texels2D() const override {
        return {image_.rgba.data(), TexelFormat::RGBA8, mipmaps_};
    }

    // (0, 0) is the bottom-left pixel. Colour channels are clamped to [0, 1].
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& c);
    // Fills the rectangle [x, x + w) x [y, y + h), clipped to the texture.
    void FillRect(int x, int y, int w, int h, const Color& c);
    const std::vector<uint8_t>& pixels() const { return image_.rgba; }

    bool mipmaps() const { return mipmaps_; }
    void SetMipmaps(bool on);

private:
    Bitmap image_;
    bool mipmaps_ = false;
};

}  // namespace engine
