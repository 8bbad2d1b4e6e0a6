/*
 * Ties Dear ImGui's context, font and its SDL and OpenGL backends to one window, from which events
 * reach ImGui through a filter.
 */
#include "app/editor/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>

#include "engine/platform/Window.h"
#include "engine/ui/Font.h"

namespace editor {

ImGuiLayer::ImGuiLayer(engine::Window& window, const std::string& moreGlyphs) : window_(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside wherever the editor was started
    ImGui::StyleColorsDark();
    // The town's names are Chinese: the game's own font, with the common simplified range.
    if (std::filesystem::exists(engine::Font::kSystemPath)) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
        builder.AddText(moreGlyphs.c_str());
        // ImGui keeps a pointer to the ranges instead of copying them, hence the member and not a
        // local.
        builder.BuildRanges(&ranges_);
        io.Fonts->AddFontFromFileTTF(engine::Font::kSystemPath, 17.0f, nullptr, ranges_.Data);
    }
    ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 300 es");
    window.SetEventFilter([](const SDL_Event& e) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        return true;
    });
}

ImGuiLayer::~ImGuiLayer() {
    // The filter calls into the SDL backend, so it goes first; the backends then shut down before
    // the context that holds their state.
    window_.SetEventFilter(nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::NewFrame() {
    // The backends go first because ImGui::NewFrame reads the display size, time and input they
    // fill in.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::Render() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace editor
