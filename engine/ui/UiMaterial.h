#pragma once
// UiMaterial: the shader of a UI image and its float values ("_Radius" of the loading
// mask, "_Width" of the HUD's end-of-time effect). Each image owns its material, so a copy
// of a screen template changes only its own values. A value the shader does not declare
// is kept but has no effect. Kept deliberately small: it can give way to the renderer's
// Material once UI and scene share one.
//
// A UI shader is a ".glsl" file under the resource root (path without the extension), one
// file with both stages: the vertex stage between `#ifdef VERTEX` / `#endif` (usually just
// `#include "Include/UIVertex.glsl"`), the fragment stage between `#ifdef FRAGMENT` /
// `#endif`; the loader expands includes and puts `#version 300 es` and the define in front.
// Inputs every UI shader gets: attributes a_position (screen pixels), a_uv, a_local (0..1
// across the image's rectangle), a_color; uniforms u_screenSize (pixels), u_texture, and
// u_rectPixels (the image's size in pixels); plus one `uniform float` per value by name.
//
// Prefab form (inside an Image): "material": {"shader": "UI/Shaders/UILoadingMask",
// "floats": {"_Radius": -1}}.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class UiMaterial {
public:
    UiMaterial() = default;
    explicit UiMaterial(std::string shader) : shader_(std::move(shader)) {}

    // Resource path of the shader; empty: the default UI shader.
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

private:
    std::string shader_;
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
