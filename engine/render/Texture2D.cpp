/*
 * Loads, caches and edits RGBA8 images held in CPU memory. TryLoad decodes the PNG, applies the
 * optional settings file and caches the result under its file path; Load builds on it and turns a
 * null result into an error. Edits write into image_ and then call Touch(), which moves the
 * version on so the GPU copy can follow.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/platform/FileSystem.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<Texture2D>>& TextureCache() {
    // Never destroyed: cached resources hold engine Objects, whose slot table may be gone
    // by the time static destructors run.
    static auto& cache = *new std::unordered_map<std::string, std::shared_ptr<Texture2D>>();
    return cache;
}

// Without a settings file the texture keeps its defaults, and so does any setting the file leaves
// out.
void ReadSettings(Texture2D& t, const std::string& path) {
    std::string file = Resources::FilePath(path, ".texture.json");
    if (!FileSystem::Exists(file)) return;
    Json j = Resources::LoadJsonFile(path + ".texture.json");
    try {
        for (auto& [key, value] : j.items()) {
            if (key == "filter") {
                std::string f = value.get<std::string>();
                if (f != "point" && f != "bilinear")
                    throw ResourceError(file, "\"filter\" must be \"point\" or \"bilinear\"");
                t.SetFilterMode(f == "point" ? FilterMode::Point : FilterMode::Bilinear);
            } else if (key == "wrap") {
                std::string w = value.get<std::string>();
                if (w != "repeat" && w != "clamp")
                    throw ResourceError(file, "\"wrap\" must be \"repeat\" or \"clamp\"");
                t.SetWrapMode(w == "clamp" ? WrapMode::Clamp : WrapMode::Repeat);
            } else if (key == "mipmaps") {
                t.SetMipmaps(value.get<bool>());
            } else {
                throw ResourceError(file, "unknown field \"" + key + "\"");
            }
        }
    } catch (const Json::exception& e) {
        // Reached when a value has the wrong JSON type, such as "mipmaps": "yes"; the rethrow adds
        // the file to the message.
        throw ResourceError(file, e.what());
    }
}

}  // namespace

Texture2D::Texture2D(int width, int height) {
    // Sizes below 1 become 1 (0 x -5 gives 1 x 1), so there is at least one pixel and the clamp
    // ranges in GetPixel stay valid.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    image_.width = width_;
    image_.height = height_;
    image_.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

Texture2D::Texture2D(Bitmap image) : image_(std::move(image)) {
    width_ = image_.width;
    height_ = image_.height;
}

std::shared_ptr<Texture2D> Texture2D::TryLoad(const std::string& path) {
    std::string file = Resources::FilePath(path, ".png");
    auto& cache = TextureCache();
    // Callers share one object, so editing a loaded texture changes it for everyone who loaded
    // that path.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    if (!FileSystem::Exists(file)) return nullptr;
    auto bytes = ReadResourceFile(file);
    Bitmap image;
    std::string error;
    if (!Bitmap::Decode(bytes, image, error))
        throw ResourceError(file, "cannot decode image: " + error);
    auto texture = std::make_shared<Texture2D>(std::move(image));
    ReadSettings(*texture, path);
    // Stored only once decoding and settings have both succeeded, so a failed load is tried afresh
    // on the next call.
    cache[file] = texture;
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    if (auto t = TryLoad(path)) return t;
    throw ResourceError(Resources::FilePath(path, ".png"), "texture \"" + path + "\" not found");
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    // Writes outside the image are dropped, while GetPixel clamps its coordinates and returns the
    // nearest edge pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Four bytes a pixel, row by row: in a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1)
    // * 4 = 36.
    uint8_t* p = &image_.rgba[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    Touch();
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &image_.rgba[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

void Texture2D::Fill(const Color& c) {
    FillRect(0, 0, width_, height_, c);
}

void Texture2D::FillRect(int x, int y, int w, int h, const Color& c) {
    const uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    // Clips to the image: x = -2, w = 5 on a texture 8 wide gives x0 = 0 and x1 = 3, filling
    // columns 0 to 2. A rectangle wholly outside, or with a negative size, makes the loops run
    // zero times.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            std::copy(bytes, bytes + 4, &image_.rgba[(static_cast<size_t>(py) * width_ + px) * 4]);
    // One version step for the whole rectangle rather than one per pixel.
    Touch();
}

void Texture2D::SetMipmaps(bool on) {
    if (mipmaps_ == on) return;
    mipmaps_ = on;
    // The flag is part of what texels2D() hands over for upload, so changing it has to move the
    // version even though no pixel changed.
    Touch();
}

}  // namespace engine
