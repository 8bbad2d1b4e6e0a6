// Text layout with the game's font: Chinese, digits and Latin text find their glyphs,
// lines break and align inside the rectangle, bad UTF-8 never stops a label.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

struct TextLayoutTest : ::testing::Test {
    const Font& font = Font::Default();
    TextLayout layout;
    TextSettings settings;
    void Build(const std::string& text, UiRect rect) { layout.Build(font, text, settings, rect); }
};

const UiRect kWide{{-500, -50}, {1000, 100}};

}  // namespace

TEST_F(TextLayoutTest, GameTextsFindEveryGlyph) {
    struct Row {
        const char* text;
        size_t visibleGlyphs;  // spaces take room but draw nothing
    };
    const Row rows[] = {
        {"正在进入小镇...", 9},
        {"DenbgInfo：隐藏 显示", 14},
        {"0123456789 2:05", 14},
        {"Sparrow_StateClicked,下一状态index:3,进入下一状态时间：0.417", 47},
    };
    for (const Row& row : rows) {
        Build(row.text, kWide);
        EXPECT_EQ(layout.missingGlyphs(), 0) << row.text;
        EXPECT_EQ(layout.glyphs().size(), row.visibleGlyphs) << row.text;
        EXPECT_EQ(layout.lineCount(), 1) << row.text;
        // Pen positions advance left to right along one baseline.
        for (size_t k = 1; k < layout.glyphs().size(); ++k) {
            EXPECT_GT(layout.glyphs()[k].origin.x, layout.glyphs()[k - 1].origin.x)
                << row.text << " glyph " << k;
            EXPECT_EQ(layout.glyphs()[k].origin.y, layout.glyphs()[0].origin.y);
        }
    }
    // A code point the font lacks (private use area) is counted, not drawn.
    Build(
        "A\xEE\x80\x80"
        "B",
        kWide);
    EXPECT_EQ(layout.missingGlyphs(), 1);
    EXPECT_EQ(layout.glyphs().size(), 2u);
}

TEST_F(TextLayoutTest, EveryGlyphOfTheLoadingTextRasterises) {
    GlyphAtlas atlas(256);
    Build("正在进入小镇...", kWide);
    for (const LaidGlyph& g : layout.glyphs()) {
        GlyphAtlas::Entry e = atlas.Get(font, g.glyph, 32);
        EXPECT_GT(e.width, 0) << "code point " << g.codepoint;
        EXPECT_GT(e.height, 0) << "code point " << g.codepoint;
        // Some coverage inside the box.
        int covered = 0;
        for (int y = e.y; y < e.y + e.height; ++y)
            for (int x = e.x; x < e.x + e.width; ++x)
                covered += atlas.texture().pixels()[static_cast<size_t>(y * 256 + x)] > 128;
        EXPECT_GT(covered, 0) << "code point " << g.codepoint;
    }
    // Cached per size: asking again adds nothing; another size is another bitmap.
    size_t count = atlas.GlyphCount();
    atlas.Get(font, layout.glyphs()[0].glyph, 32);
    EXPECT_EQ(atlas.GlyphCount(), count);
    atlas.Get(font, layout.glyphs()[0].glyph, 33);
    EXPECT_EQ(atlas.GlyphCount(), count + 1);
}

TEST_F(TextLayoutTest, FullAtlasStartsOverAndSaysSo) {
    GlyphAtlas atlas(64);  // room for a handful of large glyphs
    Build("正在进入小镇", kWide);
    uint32_t generation = atlas.generation();
    for (const LaidGlyph& g : layout.glyphs()) atlas.Get(font, g.glyph, 40);
    EXPECT_GT(atlas.generation(), generation);
    EXPECT_LT(atlas.GlyphCount(), layout.glyphs().size());
    // What is in the atlas now still fits inside it.
    GlyphAtlas::Entry e = atlas.Get(font, layout.glyphs().back().glyph, 40);
    EXPECT_LE(e.x + e.width, 64);
    EXPECT_LE(e.y + e.height, 64);
}

TEST_F(TextLayoutTest, LinesBreakInsideTheRectangle) {
    settings.fontSize = 20;
    const UiRect narrow{{0, 0}, {70, 200}};
    // Chinese breaks between any two characters: 20-unit glyphs, three to a 70-unit line.
    Build("正在进入小镇", narrow);
    EXPECT_EQ(layout.lineCount(), 2);
    // Latin breaks after spaces and keeps words whole: a line just wide enough for "ab cd".
    Build("ab cd", kWide);
    const float width = layout.size().x + 1;
    Build("ab cd efgh", {{0, 0}, {width, 200}});
    ASSERT_EQ(layout.lineCount(), 2);
    const auto& g = layout.glyphs();
    ASSERT_EQ(g.size(), 8u);
    EXPECT_EQ(g[3].codepoint, 'd');
    EXPECT_EQ(g[4].codepoint, 'e');
    EXPECT_LT(g[4].origin.y, g[3].origin.y);  // "efgh" moved down whole
    EXPECT_FLOAT_EQ(g[4].origin.x, 0);
    // A word longer than the line is cut where it stops fitting.
    Build("abcdefghijklmnop", {{0, 0}, {width, 200}});
    EXPECT_GT(layout.lineCount(), 1);
    for (const LaidGlyph& lg : layout.glyphs()) EXPECT_LT(lg.origin.x, width);
    // Explicit newlines, and no wrapping when it is off.
    Build("正\n在", kWide);
    EXPECT_EQ(layout.lineCount(), 2);
    settings.wrap = false;
    Build("正在进入小镇", narrow);
    EXPECT_EQ(layout.lineCount(), 1);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlock) {
    settings.fontSize = 20;
    const UiRect rect{{-100, -50}, {200, 100}};
    struct Row {
        TextAnchor anchor;
        int column;  // expected: 0 left edge, 1 centred, 2 right edge
        int row;     // 0 top, 1 middle, 2 bottom
    };
    const Row rows[] = {{TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0},
                        {TextAnchor::MiddleRight, 2, 1}, {TextAnchor::MiddleCenter, 1, 1},
                        {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerRight, 2, 2}};
    for (const Row& row : rows) {
        settings.alignment = row.anchor;
        Build("小镇", rect);
        const Vector2 size = layout.size();
        float left = layout.glyphs().front().origin.x;
        float expectLeft = row.column == 0 ? -100 : row.column == 1 ? -size.x / 2 : 100 - size.x;
        EXPECT_NEAR(left, expectLeft, 0.01f) << "anchor " << static_cast<int>(row.anchor);
        float ascent = static_cast<float>(font.Ascent()) * font.Scale(20);
        float top = layout.glyphs().front().origin.y + ascent;
        float expectTop = row.row == 0 ? 50 : row.row == 1 ? size.y / 2 : -50 + size.y;
        EXPECT_NEAR(top, expectTop, 0.01f) << "anchor " << static_cast<int>(row.anchor);
    }
}

TEST(Utf8Test, DecodesAndReplacesMalformedInput) {
    struct Row {
        std::string bytes;
        std::u32string expected;
    };
    const Row rows[] = {
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xE6\xAD\xA3", U"\u6B63"},  // 正
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\x80"
         "a",
         U"\uFFFDa"},                                       // stray continuation byte
        {"\xE6\xAD", U"\uFFFD\uFFFD"},                      // truncated at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xE6"
         "a",
         U"\uFFFDa"},  // lead byte without its continuation
    };
    for (const Row& row : rows) {
        std::u32string out;
        for (size_t i = 0; i < row.bytes.size();) out.push_back(Utf8::Next(row.bytes, i));
        EXPECT_EQ(out, row.expected) << "input of " << row.bytes.size() << " bytes";
    }
}
