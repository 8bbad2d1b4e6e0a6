/*
 * Rasterises a glyph when it is first asked for, copies it into the texture from left to right
 * along the current shelf, and remembers its place for later requests. A change of font or a full
 * texture empties everything and raises the generation, which makes entries handed out earlier
 * stale.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/Font.h"

namespace engine {
namespace {
constexpr int kPadding = 1;  // empty texels between glyphs, so filtering never bleeds
}

GlyphAtlas::GlyphAtlas(int size) : texture_(size, size, UiTexture::Format::Alpha8) {}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

int GlyphAtlas::ClampPixelSize(int pixelSize) {
    return std::clamp(pixelSize, kMinPixels, kMaxPixels);
}

void GlyphAtlas::Reset() {
    entries_.clear();
    std::fill(texture_.pixels().begin(), texture_.pixels().end(), uint8_t{0});
    texture_.MarkDirty();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

GlyphAtlas::Entry GlyphAtlas::Get(const Font& font, int glyph, int pixelSize) {
    if (font_ != &font) {
        // The first font finds the atlas still empty, so no reset is needed and the generation
        // stays put.
        if (font_) Reset();
        font_ = &font;
    }
    // Clamping before the key is built lets sizes 160 and 200 share one entry.
    pixelSize = ClampPixelSize(pixelSize);
    // The size fills the upper 32 bits and the glyph the lower, so two different pairs cannot
    // collide.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint32_t>(glyph);
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;

    Entry e;
    int w = 0, h = 0, xo = 0, yo = 0;
    if (font.Rasterize(glyph, static_cast<float>(pixelSize), scratch_, w, h, xo, yo)) {
        const int size = texture_.width();
        // With a 1024 texture, shelfX_ 1000 and a glyph 30 wide, 1031 exceeds 1024 and a new shelf
        // starts below the tallest glyph of this one.
        if (shelfX_ + w + kPadding > size) {  // next shelf
            shelfY_ += shelfHeight_ + kPadding;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + kPadding > size) {  // full: start over
            Reset();
            font_ = &font;
        }
        uint8_t* dst = texture_.pixels().data();
        for (int row = 0; row < h; ++row)
            std::memcpy(dst + static_cast<size_t>(shelfY_ + row) * static_cast<size_t>(size) +
                            static_cast<size_t>(shelfX_),
                        scratch_.data() + static_cast<size_t>(row) * static_cast<size_t>(w),
                        static_cast<size_t>(w));
        e = {static_cast<uint16_t>(shelfX_), static_cast<uint16_t>(shelfY_),
             static_cast<uint16_t>(w),       static_cast<uint16_t>(h),
             static_cast<int16_t>(xo),       static_cast<int16_t>(yo)};
        shelfX_ += w + kPadding;
        shelfHeight_ = std::max(shelfHeight_, h);
        texture_.MarkDirty();
    }
    // Stored last because a Reset above would erase it. Glyphs without an outline are stored too,
    // with zero size, so spaces are not rasterised again.
    return entries_.emplace(key, e).first->second;
}

}  // namespace engine
