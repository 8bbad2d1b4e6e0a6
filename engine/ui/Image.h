#pragma once
// Image: a rectangle filled with a colour, optionally textured (the texture stretched over
// the rectangle), drawn with the default UI shader or with its own material.
//
// Prefab fields: "color", "raycastTarget" (default true), "texture" (resource path of a
// PNG, e.g. "Textures/UI/Coin"), "material": {"shader": "UI/Shaders/UILoadingMask",
// "floats": {"_Radius": -1}} (a shader is a ".glsl" resource with both stages, see
// Shader.h and ScreenDraw.h; every UI shader also gets u_screenSize, u_texture and
// u_rectPixels, the image's size in pixels). A value the shader does not declare is kept
// but has no effect.
#include <optional>
#include <string>

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UiTexture;

class Image final : public ComponentOf<Image, Graphic> {
public:
    static constexpr const char* kTypeName = "Image";

    // nullptr: untextured (plain colour). Textures are shared, not owned.
    UiTexture* texture() const { return texture_; }
    void SetTexture(UiTexture* texture) { texture_ = texture; }

    // This image's own material; created on first use (without a shader: the default UI
    // shader), so never null. Each image owns its material, so a copy of a screen template
    // changes only its own values. Values set on it show from the next frame drawn.
    Material* material();
    bool HasMaterial() const { return material_.has_value(); }

    void Emit(UiDrawList& list, const UiSpace& space, float alpha) override;
    void Deserialize(PrefabReader& reader) override;

private:
    UiTexture* texture_ = nullptr;
    std::optional<Material> material_;
};

}  // namespace engine
