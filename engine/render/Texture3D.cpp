/*
 * Stores an RGBA8 volume in one flat byte vector and fills it either voxel by voxel or from an
 * image of stacked slices. Load reads the settings file, passes its depth to LoadSlices, then sets
 * filter and wrap on the texture that comes back. LoadSlices keeps a process-wide cache, so
 * callers asking for the same file and depth share one object, including its pixels and sampling
 * modes. The slice copy, SetPixel and GetPixel depend on the same voxel order, so a change to it
 * must be made in all three.
 */
#include "engine/render/Texture3D.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/platform/FileSystem.h"
#include "engine/render/Bitmap.h"
#include "engine/resources/Resources.h"

namespace engine {
Texture3D::Texture3D(int width, int height, int depth) {
    // Sizes below 1 become 1, so there is at least one voxel and the upper bounds GetPixel clamps
    // to are never negative.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    depth_ = std::max(depth, 1);
    // Casting the first factor makes the whole product size_t rather than int. A 64 x 64 x 32
    // volume takes 524288 bytes, all starting at zero.
    rgba_.assign(static_cast<size_t>(width_) * height_ * depth_ * 4, 0);
}

std::shared_ptr<Texture3D> Texture3D::LoadSlices(const std::string& path, int depth) {
    // Never destroyed: cached resources hold engine Objects, whose slot table may be gone
    // by the time static destructors run.
    static auto& cache = *new std::map<std::pair<std::string, int>, std::shared_ptr<Texture3D>>();
    std::string file = Resources::FilePath(path, ".png");
    // Depth is part of the key because the same image cut into a different number of slices is a
    // different volume.
    auto key = std::make_pair(file, depth);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto bytes = ReadResourceFile(file);
    Bitmap image;
    std::string error;
    if (!Bitmap::Decode(bytes, image, error))
        throw ResourceError(file, "cannot decode image: " + error);
    // The test for depth <= 0 has to come first: it short-circuits the modulo, which would
    // otherwise divide by zero.
    if (depth <= 0 || image.height % depth != 0)
        throw ResourceError(file, "image height " + std::to_string(image.height) +
                                      " is not a multiple of " + std::to_string(depth) + " slices");
    const int sliceHeight = image.height / depth;
    auto texture = std::make_shared<Texture3D>(image.width, sliceHeight, depth);
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int z = 0; z < depth; ++z) {
        // Slice z is the z-th band from the top; the decoded image is bottom-up.
        int bandBottom = image.height - (z + 1) * sliceHeight;
        // With an image height of 128 and a depth of 32, each band has 4 rows: slice 0 starts at
        // decoded row 124 and slice 31 at row 0. Rows keep their order within a band, so y stays
        // bottom up.
        for (int y = 0; y < sliceHeight; ++y)
            std::memcpy(&texture->rgba_[(static_cast<size_t>(z) * sliceHeight + y) * row],
                        &image.rgba[static_cast<size_t>(bandBottom + y) * row], row);
    }
    // Stored only once the copy is complete, so a failed load leaves no entry and the next call
    // tries again.
    cache[key] = texture;
    return texture;
}

std::shared_ptr<Texture3D> Texture3D::Load(const std::string& path) {
    const std::string settingsFile = Resources::FilePath(path, ".texture.json");
    if (!FileSystem::Exists(settingsFile))
        throw ResourceError(settingsFile,
                            "3D texture \"" + path + "\" needs its settings with \"depth\"");
    Json j = Resources::LoadJsonFile(path + ".texture.json");
    try {
        if (!j.is_object() || !j.contains("depth") || !j["depth"].is_number_integer())
            throw ResourceError(settingsFile, "\"depth\" must be a whole number of slices");
        auto texture = LoadSlices(path, j["depth"].get<int>());
        for (auto& [key, value] : j.items()) {
            if (key == "depth") continue;
            if (key != "filter" && key != "wrap")
                throw ResourceError(settingsFile, "unknown field \"" + key + "\"");
            const std::string v = value.get<std::string>();
            // Each value is checked against its own key, so "clamp" given for "filter" ends in the
            // error branch.
            if (key == "filter" && (v == "point" || v == "bilinear"))
                texture->SetFilterMode(v == "point" ? FilterMode::Point : FilterMode::Bilinear);
            else if (key == "wrap" && (v == "repeat" || v == "clamp"))
                texture->SetWrapMode(v == "clamp" ? WrapMode::Clamp : WrapMode::Repeat);
            else
                throw ResourceError(settingsFile, "bad \"" + key + "\": \"" + v + "\"");
        }
        return texture;
    } catch (const Json::exception& e) {
        // Turns a JSON type error, such as a number given for "wrap", into a ResourceError that
        // names the settings file.
        throw ResourceError(settingsFile, e.what());
    }
}

void Texture3D::SetPixel(int x, int y, int z, const Color& c) {
    // Writes outside the volume are dropped, unlike reads, which GetPixel clamps.
    if (x < 0 || y < 0 || z < 0 || x >= width_ || y >= height_ || z >= depth_) return;
    // In a 4 x 4 x 4 volume, voxel (1, 2, 3) starts at byte ((3 * 4 + 2) * 4 + 1) * 4 = 228.
    uint8_t* p = &rgba_[((static_cast<size_t>(z) * height_ + y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    Touch();
}

Color Texture3D::GetPixel(int x, int y, int z) const {
    // An outside coordinate reads the nearest edge voxel, whatever the wrap mode.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    z = std::clamp(z, 0, depth_ - 1);
    const uint8_t* p = &rgba_[((static_cast<size_t>(z) * height_ + y) * width_ + x) * 4];
    return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
