#pragma once
// Font: a TrueType / OpenType font (or the first face of a collection) read through the
// engine's file system, with glyph lookup, metrics and rasterising by stb_truetype.
//
// Font::Default() is WenQuanYi Micro Hei, which covers Chinese, Latin and digits. It is
// looked for as the resource "Fonts/wqy-microhei.ttc" first (packaged builds ship it
// there) and then at the Debian package's path; neither present is a ResourceError.
//
// Sizes: a font size is the em height in pixels (or canvas units), as in CSS.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font {
public:
    static constexpr const char* kSystemPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr const char* kResourcePath = "Fonts/wqy-microhei.ttc";

    // The bytes of a font file; `name` is used in error messages. ResourceError when the
    // bytes are not a font.
    Font(std::string bytes, const std::string& name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static Font& Default();

    // Glyph index of a code point; 0 when the font has no glyph for it.
    int FindGlyph(uint32_t codepoint) const;
    // Font units -> size units for a font size.
    float Scale(float fontSize) const;
    // In font units.
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }  // negative: below the baseline
    int LineGap() const { return lineGap_; }
    int Advance(int glyph) const;
    int Kerning(int glyph, int nextGlyph) const;

    // Coverage bitmap of a glyph at `pixelSize` (em height in pixels), row 0 at the top.
    // xOffset / yOffset place the bitmap's top-left corner relative to the pen on the
    // baseline (y measured downward). False for a glyph without an outline (space).
    bool Rasterize(int glyph, float pixelSize, std::vector<uint8_t>& bitmap, int& width,
                   int& height, int& xOffset, int& yOffset) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace engine
