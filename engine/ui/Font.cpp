/*
 * Wraps stb_truetype, compiled privately into this source file. The constructor takes over the
 * file's bytes and parses the first face; the other calls query that parsed face. Glyph metrics
 * stay in font units for the caller to multiply by Scale, whereas Rasterize applies the scale
 * itself.
 */
#include "engine/ui/Font.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/platform/FileSystem.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

namespace engine {

struct Font::Impl {
    std::string bytes;  // stb_truetype reads the file in place: kept for the font's life
    stbtt_fontinfo info{};
};

Font::Font(std::string bytes, const std::string& name) : impl_(std::make_unique<Impl>()) {
    // Move first, then take the pointer: info keeps pointing into these bytes, and a moved string
    // may change its address. Impl sits on the heap, so the address then holds.
    impl_->bytes = std::move(bytes);
    auto* data = reinterpret_cast<const unsigned char*>(impl_->bytes.data());
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, data, offset))
        throw ResourceError(name, "not a TrueType / OpenType font");
    stbtt_GetFontVMetrics(&impl_->info, &ascent_, &descent_, &lineGap_);
}

// Defined here because unique_ptr can only delete Impl where the type is complete.
Font::~Font() = default;

Font& Font::Default() {
    static std::unique_ptr<Font> font = [] {
        std::string packaged = Resources::Root() + "/" + kResourcePath;
        // The first file that can be read is used; if its bytes are not a font, the constructor
        // throws and the second path is not tried. After a throw the static stays unset, so the
        // next call searches again.
        for (const std::string& path : {packaged, std::string(kSystemPath)})
            if (auto bytes = FileSystem::ReadFile(path))
                return std::make_unique<Font>(std::move(*bytes), path);
        throw ResourceError(kSystemPath,
                            "font not found (Debian package fonts-wqy-microhei, or the resource " +
                                std::string(kResourcePath) + ")");
    }();
    return *font;
}

int Font::FindGlyph(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

float Font::Scale(float fontSize) const {
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, fontSize);
}

int Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return advance;
}

int Font::Kerning(int glyph, int nextGlyph) const {
    return stbtt_GetGlyphKernAdvance(&impl_->info, glyph, nextGlyph);
}

bool Font::Rasterize(int glyph, float pixelSize, std::vector<uint8_t>& bitmap, int& width,
                     int& height, int& xOffset, int& yOffset) const {
    float scale = Scale(pixelSize);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    width = x1 - x0;
    height = y1 - y0;
    // The box is relative to the pen with y downward, so a yOffset of -12 puts the top row 12
    // pixels above the baseline.
    xOffset = x0;
    yOffset = y0;
    // The size and offsets are already written here, but the bitmap keeps its old contents.
    if (width <= 0 || height <= 0) return false;
    bitmap.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The stride equals the width, so rows are packed without gaps, as GlyphAtlas::Get expects
    // when copying.
    stbtt_MakeGlyphBitmap(&impl_->info, bitmap.data(), width, height, width, scale, scale, glyph);
    return true;
}

}  // namespace engine
