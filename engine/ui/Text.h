#pragma once
// Text: a label. UTF-8 text in the default font (WenQuanYi Micro Hei), laid out in the
// element's rectangle and drawn from the glyph atlas at the pixel size it appears on
// screen. Layout happens on demand and is kept until the text, the settings or the
// rectangle's size change.
//
// Prefab fields: "text", "color" (alpha included), "fontSize" (em height in canvas units,
// default 14), "alignment" (TextAnchor name, default "UpperLeft"), "wrap" (default true),
// "lineSpacing" (default 1), "raycastTarget" (default false: labels let taps through to
// what is under them, so a label on a button does not need its own handler).
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text final : public ComponentOf<Text, Graphic> {
public:
    static constexpr const char* kTypeName = "Text";

    Text() { raycastTarget = false; }
    // A copy has the text and its settings, not the layout.
    Text(const Text& other) : ComponentOf<Text, Graphic>(other), settings_(other.settings_) {}

    const std::string& text() const { return settings_.text; }
    void SetText(std::string_view text);
    int fontSize() const { return static_cast<int>(settings_.layout.fontSize); }
    void SetFontSize(int size);
    TextAnchor alignment() const { return settings_.layout.alignment; }
    void SetAlignment(TextAnchor a);
    bool wrap() const { return settings_.layout.wrap; }
    void SetWrap(bool wrap);
    void SetLineSpacing(float spacing);

    // The layout in the current rectangle (local units, origin at the pivot). Without a
    // canvas above, laid out in an unbounded rectangle at the origin.
    const TextLayout& Layout();

    void Emit(UiDrawList& list, const UiSpace& space, float alpha) override;
    void Deserialize(PrefabReader& reader) override;

private:
    const TextLayout& LayoutIn(const UiRect& rect);

    // The scene-set fields besides Graphic's (Deserialize reads them, a copy takes them
    // whole).
    struct Settings {
        std::string text;  // UTF-8
        TextSettings layout;
    };
    Settings settings_;
    // The layout, made on demand: a copy starts without it.
    TextLayout layout_;
    UiRect layoutRect_{{0, 0}, {-1, -1}};
    bool dirty_ = true;
};

}  // namespace engine
