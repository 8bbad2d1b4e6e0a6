#pragma once
// PNG reading and writing (stb_image / stb_image_write) for textures and screenshots.
// Pixels are RGBA8, rows bottom to top (see Texture.h).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, bottom row first

    // Decodes PNG (or any format stb_image reads) bytes; false with `error` set on failure.
    static bool Decode(const std::string& bytes, Bitmap& out, std::string& error);
    // Writes a PNG file; false on failure.
    bool WritePng(const std::string& path) const;
};

}  // namespace engine
