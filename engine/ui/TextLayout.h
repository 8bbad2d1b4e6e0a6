#pragma once
// TextLayout: places the glyphs of a UTF-8 string in a rectangle: lines broken at '\n'
// and, when wrapping, where the next glyph would pass the right edge (after the last space
// of the line, or between any two CJK characters, or else before the glyph that does not
// fit); each line aligned left / centre / right, the block aligned top / middle / bottom.
// Text that does not fit vertically overflows the rectangle rather than being cut.
//
// Code points the font lacks are counted in `missingGlyphs()` and take no space (so a
// caller can check that every glyph was found). The buffers keep their capacity between
// builds.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Font;

struct LaidGlyph {
    int glyph;  // font glyph index
    uint32_t codepoint;
    Vector2 origin;  // pen position on the baseline, in the rectangle's units
};

struct TextSettings {
    float fontSize = 14;  // em height in rectangle units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

class TextLayout {
public:
    void Build(const Font& font, std::string_view utf8, const TextSettings& settings,
               const UiRect& rect);

    const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
    int missingGlyphs() const { return missing_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Width of the widest line and height of the block, in rectangle units.
    Vector2 size() const { return size_; }

private:
    struct Item {
        int glyph;
        uint32_t codepoint;
        float x;  // pen x from the start of its line (kerning included)
        float advance;
    };
    struct Line {
        size_t first, count;
        float width;
    };

    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<LaidGlyph> glyphs_;
    int missing_ = 0;
    Vector2 size_;
};

}  // namespace engine
