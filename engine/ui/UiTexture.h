#pragma once
// UiTexture: pixels for UI drawing, kept on the CPU and uploaded by the UI renderer when
// they change. Textures loaded by resource path are cached for the whole run (the cache
// owns them); code-made textures (the glyph atlas, tests) are owned by their maker.
//
// GL names are managed by the UI renderer only; a texture may outlive the GL context
// (it is uploaded again into a new one). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class UiTexture {
public:
    // Alpha8 textures draw as white with the texel as opacity (glyphs).
    enum class Format : uint8_t { Rgba8, Alpha8 };

    UiTexture(int width, int height, Format format);
    ~UiTexture();
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    // "<path>.png" under the resource root, decoded once and cached. ResourceError when the
    // file is missing or not an image.
    static UiTexture* Load(const std::string& path);
    static bool Exists(const std::string& path);
    // One opaque white texel: untextured images draw with it.
    static UiTexture* White();

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    int BytesPerPixel() const { return format_ == Format::Rgba8 ? 4 : 1; }
    // Row 0 is the top row, as in image files.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Call after changing pixels(): the next draw uploads them again.
    void MarkDirty() { ++version_; }
    uint32_t version() const { return version_; }

    // Renderer side.
    struct GpuState {
        uint32_t name = 0;     // GL texture name, 0: none
        uint64_t context = 0;  // the renderer's context serial the name belongs to
        uint32_t version = 0;  // pixels version uploaded
    };
    GpuState& gpu() { return gpu_; }

private:
    int width_, height_;
    Format format_;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
    GpuState gpu_;
};

}  // namespace engine
