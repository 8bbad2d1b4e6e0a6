#pragma once
// ImGuiLayer: Dear ImGui on the App's window, drawn with OpenGL ES 3 into the window's own
// context after the scene and the canvases. It takes every SDL event of the window (the
// editor has no game input). One per process at a time; main thread only.
#include <imgui.h>

#include <string>

namespace engine {
class Window;
}

namespace editor {

class ImGuiLayer {
public:
    // `moreGlyphs`: text beyond the common Chinese range that must show (the town's names).
    ImGuiLayer(engine::Window& window, const std::string& moreGlyphs);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;

    // Begins a frame of widgets (after the events of the frame were pumped).
    void NewFrame();
    // Draws the frame's widgets into the bound framebuffer.
    void Render();

private:
    engine::Window& window_;
    ImVector<ImWchar> ranges_;  // the font's glyphs; must outlive the font atlas
};

}  // namespace editor
