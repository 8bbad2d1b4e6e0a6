/*
 * Keeps a string with its layout settings and turns them into one textured quad per visible glyph.
 * Setters only mark the layout dirty; LayoutIn rebuilds it the next time Emit or Layout asks. Emit
 * then takes glyph positions from the layout in local units, fetches glyph images from the shared
 * atlas at the on-screen pixel size, and maps each box to the screen.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void Text::SetText(std::string_view text) {
    // Setting the same text again keeps the layout, so a caller may do it every frame without a
    // rebuild.
    if (settings_.text == text) return;
    settings_.text = text;
    dirty_ = true;
}

void Text::SetFontSize(int size) {
    settings_.layout.fontSize = static_cast<float>(size);
    dirty_ = true;
}

void Text::SetAlignment(TextAnchor a) {
    settings_.layout.alignment = a;
    dirty_ = true;
}

void Text::SetWrap(bool wrap) {
    settings_.layout.wrap = wrap;
    dirty_ = true;
}

void Text::SetLineSpacing(float spacing) {
    settings_.layout.lineSpacing = spacing;
    dirty_ = true;
}

const TextLayout& Text::LayoutIn(const UiRect& rect) {
    // The rectangle's position matters as well as its size, because glyph origins are stored in
    // its coordinates.
    if (dirty_ || rect.min != layoutRect_.min || rect.size != layoutRect_.size) {
        layout_.Build(Font::Default(), settings_.text, settings_.layout, rect);
        layoutRect_ = rect;
        dirty_ = false;
    }
    return layout_;
}

const TextLayout& Text::Layout() {
    UiSpace space;
    if (gameObject() && UiLayout::Resolve(*gameObject(), space)) return LayoutIn(space.rect);
    // The top edge is -1e6 + 1e6 = 0 and the left edge is 0, so upper-left text starts at the
    // origin.
    return LayoutIn({{0, -1e6f}, {1e6f, 1e6f}});
}

void Text::Emit(UiDrawList& list, const UiSpace& space, float alpha) {
    Color c = DrawColor(alpha);
    if (c.a <= 0.0f || settings_.text.empty()) return;
    const TextLayout& layout = LayoutIn(space.rect);
    // Rasterise at the size the text covers on screen: pixels per local unit.
    float pixelsPerUnit = std::sqrt(std::abs(space.toScreen.Determinant()));
    // The root of the determinant is the mean scale: 2 on both axes gives determinant 4 and 2
    // pixels per unit. Zero means the element is flattened and has no area to draw.
    if (pixelsPerUnit <= 0) return;
    // Font size 14 at 2 pixels per unit asks for 28 pixels, making a texel 0.5 units. Dividing by
    // the clamped size below keeps the text's extent on screen right even when the clamp changes
    // the raster size.
    int pixelSize = GlyphAtlas::ClampPixelSize(
        static_cast<int>(std::lround(settings_.layout.fontSize * pixelsPerUnit)));
    // Glyph boxes come in atlas pixels; this maps them back to local units.
    float unitsPerTexel = settings_.layout.fontSize / static_cast<float>(pixelSize);
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const Font& font = Font::Default();
    // One reciprocal serves both u and v, which relies on the atlas being square.
    const float inv = 1.0f / static_cast<float>(atlas.texture().width());
    for (const LaidGlyph& g : layout.glyphs()) {
        GlyphAtlas::Entry e = atlas.Get(font, g.glyph, pixelSize);
        if (e.width == 0) continue;
        float left = g.origin.x + static_cast<float>(e.xOffset) * unitsPerTexel;
        // Local y grows upwards while the glyph's offset and height count downwards, hence the
        // subtractions here and for the bottom edge.
        float top = g.origin.y - static_cast<float>(e.yOffset) * unitsPerTexel;
        float right = left + static_cast<float>(e.width) * unitsPerTexel;
        float bottom = top - static_cast<float>(e.height) * unitsPerTexel;
        const Vector2 corners[4] = {
            space.toScreen.Apply({left, bottom}), space.toScreen.Apply({left, top}),
            space.toScreen.Apply({right, top}), space.toScreen.Apply({right, bottom})};
        Vector2 uvMin{static_cast<float>(e.x) * inv, static_cast<float>(e.y) * inv};
        Vector2 uvMax{static_cast<float>(e.x + e.width) * inv,
                      static_cast<float>(e.y + e.height) * inv};
        // Passing the same texture and no material lets successive glyphs merge into one draw
        // command.
        list.AddQuad(corners, uvMin, uvMax, c, &atlas.texture(), nullptr, {});
    }
}

void Text::Deserialize(PrefabReader& r) {
    ReadGraphicFields(r);
    r.Read("text", settings_.text);
    int size = 0;
    if (r.Read("fontSize", size)) {
        if (size <= 0) r.Fail("\"fontSize\" must be positive");
        settings_.layout.fontSize = static_cast<float>(size);
    }
    std::string alignment;
    if (r.Read("alignment", alignment)) {
        auto a = ParseTextAnchor(alignment);
        // The dereference on the next line relies on Fail not returning.
        if (!a) r.Fail("unknown alignment \"" + alignment + "\"");
        settings_.layout.alignment = *a;
    }
    r.Read("wrap", settings_.layout.wrap);
    r.Read("lineSpacing", settings_.layout.lineSpacing);
    dirty_ = true;
}

ENGINE_REGISTER_COMPONENT(Text)

}  // namespace engine
