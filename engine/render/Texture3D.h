#pragma once
// Texture3D: an RGBA8 volume (noise for the clouds), made at run time or read from a PNG
// whose slices are stacked top to bottom: slice 0 is the topmost band of the image, each
// band `height` rows tall, so the image is width x (height * depth) pixels.
//
// Resources: "Textures/Noise" reads "Textures/Noise.png" cut into the slices that
// "Textures/Noise.texture.json" gives, with its sampling settings:
//   {"depth": 32, "filter": "point"|"bilinear", "wrap": "repeat"|"clamp"}
// ("depth" required).
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Texture3D final : public Texture {
public:
    Texture3D(int width, int height, int depth);

    // "<path>.png" cut into `depth` slices; cached by file and depth; ResourceError when the
    // file is missing, undecodable, or its height is not a multiple of `depth`.
    static std::shared_ptr<Texture3D> LoadSlices(const std::string& path, int depth);
    // "<path>.png" with the depth and sampling of "<path>.texture.json"; cached by file;
    // ResourceError when either file is missing or malformed.
    static std::shared_ptr<Texture3D> Load(const std::string& path);

    TextureDimension dimension() const override { return TextureDimension::Tex3D; }
    int depth() const { return depth_; }

    void SetPixel(int x, int y, int z, const Color& c);
    Color GetPixel(int x, int y, int z) const;
    const std::vector<uint8_t>& pixels() const { return rgba_; }

private:
    int depth_ = 1;
    std::vector<uint8_t> rgba_;  // x fastest, then y (bottom up), then z
};

}  // namespace engine
