/*
 * Keeps UI pixels on the CPU and fills them from PNG files decoded by stb_image. Load looks in the
 * cache by resolved file path first; on a miss it reads, decodes, copies and only then stores the
 * texture, so a failed decode leaves no entry behind. Exists consults the same cache before the
 * file system.
 */
#include "engine/ui/UiTexture.h"

#include <memory>
#include <unordered_map>

// Decoding stays private to this file (static functions), so other users of stb_image
// elsewhere in the program do not clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "engine/platform/FileSystem.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

namespace engine {

UiTexture::UiTexture(int width, int height, Format format) : format_(format) {
    width_ = width;
    height_ = height;
    wrapMode_ = WrapMode::Clamp;
    // Widened to size_t before multiplying, so the product is not computed in int. A 2 by 3 Rgba8
    // texture gets 24 zero bytes.
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) *
                       static_cast<size_t>(BytesPerPixel()),
                   0);
}

// The result points into pixels_, so it is valid only until that vector reallocates.
Texels2D UiTexture::texels2D() const {
    return {pixels_.data(), format_ == Format::Alpha8 ? TexelFormat::Alpha8 : TexelFormat::RGBA8,
            false};
}

namespace {
std::unordered_map<std::string, std::unique_ptr<UiTexture>>& UiTextureCache() {
    static std::unordered_map<std::string, std::unique_ptr<UiTexture>> cache;
    return cache;
}
}  // namespace

bool UiTexture::Exists(const std::string& path) {
    std::string file = Resources::FilePath(path, ".png");
    return UiTextureCache().count(file) || FileSystem::Exists(file);
}

UiTexture* UiTexture::Load(const std::string& path) {
    std::string file = Resources::FilePath(path, ".png");
    auto& cache = UiTextureCache();
    if (auto it = cache.find(file); it != cache.end()) return it->second.get();
    auto bytes = ReadResourceFile(file);
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA output whatever the file's own channel count, which is what makes
    // the copy of w * h * 4 bytes below match an Rgba8 texture.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data)
        throw ResourceError(file, std::string("not a readable image: ") + stbi_failure_reason());
    auto texture = std::make_unique<UiTexture>(w, h, Format::Rgba8);
    std::copy(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4,
              texture->pixels().begin());
    stbi_image_free(data);
    UiTexture* raw = texture.get();
    // Moving the unique_ptr leaves the texture where it is, so raw stays valid, also when the map
    // rehashes later.
    cache[file] = std::move(texture);
    return raw;
}

UiTexture* UiTexture::White() {
    static UiTexture* white = [] {
        auto* t = new UiTexture(1, 1, Format::Rgba8);  // lives for the whole run
        t->pixels().assign(4, 255);
        return t;
    }();
    return white;
}

}  // namespace engine
