#pragma once
// GlyphAtlas: glyph bitmaps rasterised on demand into one Alpha8 texture, packed in
// shelves (rows of the height of their tallest glyph). A glyph is kept per pixel size, so
// text drawn at the size it is shown stays sharp. When the texture is full it is cleared
// and `generation()` moves on: quads built before that point hold stale coordinates and
// their owner rebuilds them (the UI traversal does so once per frame).
//
// Main thread only; only the drawing path uses it (layout needs metrics, not bitmaps).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiTexture.h"

namespace engine {

class Font;

class GlyphAtlas {
public:
    struct Entry {
        uint16_t x = 0, y = 0, width = 0, height = 0;  // texels; zero size: nothing to draw
        int16_t xOffset = 0, yOffset = 0;              // see Font::Rasterize
    };

    explicit GlyphAtlas(int size = 1024);
    static GlyphAtlas& Shared();

    // The glyph at an integer pixel size (clamped to [kMinPixels, kMaxPixels]).
    Entry Get(const Font& font, int glyph, int pixelSize);
    static int ClampPixelSize(int pixelSize);

    UiTexture& texture() { return texture_; }
    uint32_t generation() const { return generation_; }
    size_t GlyphCount() const { return entries_.size(); }

    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 160;

private:
    void Reset();

    UiTexture texture_;
    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<uint8_t> scratch_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint32_t generation_ = 0;
    const Font* font_ = nullptr;  // entries belong to one font; another font resets
};

}  // namespace engine
