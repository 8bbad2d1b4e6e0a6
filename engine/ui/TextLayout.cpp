/*
 * Lays out a string in two passes. The first decodes code points into items, with x measured from
 * the start of their line, and closes a line at each newline or wrap. The second knows each line's
 * width and the block's height, so it can align them and write the final glyph origins. Lines
 * refer to items by index, so a break moves no item in the buffer and only rewrites x.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == 0x3000;
}

// Scripts written without spaces: a line may break before or after any of their characters.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Column and Row rely on the enum running row by row, three to a row: MiddleRight is 5, so column
// 2 and row 1.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

}  // namespace

void TextLayout::Build(const Font& font, std::string_view utf8, const TextSettings& settings,
                       const UiRect& rect) {
    items_.clear();
    lines_.clear();
    glyphs_.clear();
    missing_ = 0;
    const float scale = font.Scale(settings.fontSize);
    const float maxWidth = rect.width();

    size_t lineStart = 0;
    size_t lastBreak = kNone;  // index of the item a new line could begin with
    float penX = 0;
    int prevGlyph = -1;
    // Trailing spaces are left out so that they do not shift centred or right-aligned lines; a
    // line of spaces alone has width 0.
    auto lineWidth = [&](size_t first, size_t end) {
        for (size_t k = end; k > first; --k)
            if (!IsSpace(items_[k - 1].codepoint)) return items_[k - 1].x + items_[k - 1].advance;
        return 0.0f;
    };
    auto closeLine = [&](size_t end) {
        lines_.push_back({lineStart, end - lineStart, lineWidth(lineStart, end)});
    };

    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = Utf8::Next(utf8, i);
        if (cp == '\n') {
            closeLine(items_.size());
            lineStart = items_.size();
            lastBreak = kNone;
            penX = 0;
            prevGlyph = -1;
            continue;
        }
        if (cp == '\t') cp = ' ';
        // This also drops '\r', so a "\r\n" pair ends one line and leaves no stray glyph.
        if (cp < 0x20 || cp == 0x7F) continue;
        int glyph = font.FindGlyph(cp);
        if (glyph == 0) {
            ++missing_;
            continue;
        }
        float advance = static_cast<float>(font.Advance(glyph)) * scale;
        float x =
            penX +
            (prevGlyph >= 0 ? static_cast<float>(font.Kerning(prevGlyph, glyph)) * scale : 0.0f);
        bool space = IsSpace(cp);
        // Set before the wrap test, so that this character itself can begin the new line.
        if (BreaksAnywhere(cp) && items_.size() > lineStart) lastBreak = items_.size();
        // Spaces may run past the edge without wrapping. The first item of a line is placed even
        // if it is too wide; otherwise a narrow rectangle would produce empty lines.
        if (settings.wrap && !space && x + advance > maxWidth && items_.size() > lineStart) {
            size_t breakAt =
                lastBreak != kNone && lastBreak > lineStart ? lastBreak : items_.size();
            closeLine(breakAt);
            lineStart = breakAt;
            lastBreak = kNone;
            if (breakAt < items_.size()) {  // carry the unfinished word to the new line
                // If the carried word began at x 30, its items move left by 30, and the pending
                // glyph at 50 goes to 20, keeping the spacing and kerning within the word.
                float shift = items_[breakAt].x;
                for (size_t k = breakAt; k < items_.size(); ++k) items_[k].x -= shift;
                x -= shift;
            } else {
                // Nothing is carried, so the glyph starts the line and its kerning with the
                // previous line is dropped.
                x = 0;
            }
        }
        items_.push_back({glyph, cp, x, advance});
        penX = x + advance;
        prevGlyph = glyph;
        if (space || BreaksAnywhere(cp)) lastBreak = items_.size();
    }
    // Runs even for empty text, so there is at least one line and the size() - 1 below cannot wrap
    // around.
    closeLine(items_.size());

    const float ascent = static_cast<float>(font.Ascent()) * scale;
    const float descent = static_cast<float>(-font.Descent()) * scale;
    const float lineHeight = static_cast<float>(font.Ascent() - font.Descent() + font.LineGap()) *
                             scale * settings.lineSpacing;
    // Only the gaps between baselines use the line height: ascent 10, descent 4, line height 16
    // and three lines give 14 + 32 = 46.
    const float blockHeight = ascent + descent + lineHeight * static_cast<float>(lines_.size() - 1);
    float top = rect.max().y;
    if (Row(settings.alignment) == 1) top = rect.center().y + blockHeight * 0.5f;
    if (Row(settings.alignment) == 2) top = rect.min.y + blockHeight;

    float widest = 0;
    for (size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        widest = std::max(widest, line.width);
        float x0 = rect.min.x;
        if (Column(settings.alignment) == 1) x0 = rect.center().x - line.width * 0.5f;
        if (Column(settings.alignment) == 2) x0 = rect.max().x - line.width;
        // Y grows upwards, so each further line is subtracted from the block's top.
        float baseline = top - ascent - lineHeight * static_cast<float>(l);
        for (size_t k = line.first; k < line.first + line.count; ++k)
            if (!IsSpace(items_[k].codepoint))
                glyphs_.push_back(
                    {items_[k].glyph, items_[k].codepoint, {x0 + items_[k].x, baseline}});
    }
    size_ = {widest, blockHeight};
}

}  // namespace engine
