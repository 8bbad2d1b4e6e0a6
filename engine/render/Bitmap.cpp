/*
 * Converts between encoded images and RGBA8 pixels in memory. Both directions flip the rows,
 * because image files run top to bottom and Bitmap runs bottom to top.
 */
#include "engine/render/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace engine {

bool Bitmap::Decode(const std::string& bytes, Bitmap& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds; channels receives the
    // file's own count and is not used.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "cannot decode image";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    const size_t row = static_cast<size_t>(w) * 4;
    // For h = 3, source rows 0, 1, 2 land in rows 2, 1, 0.
    for (int y = 0; y < h; ++y) std::memcpy(&out.rgba[row * (h - 1 - y)], data + row * y, row);
    stbi_image_free(data);
    return true;
}

bool Bitmap::WritePng(const std::string& path) const {
    // A buffer shorter than the size claims would make the copy below read out of bounds.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return false;
    // PNG rows run top to bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> topDown(rgba.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[row * (height - 1 - y)], &rgba[row * y], row);
    return stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(row)) !=
           0;
}

}  // namespace engine
