#pragma once
// Image: a rectangle filled with a colour, optionally textured (the texture stretched over
// the rectangle), drawn with the default UI shader or with its own material.
//
// Prefab fields: "color", "raycastTarget" (default true), "texture" (resource path of a
// PNG, e.g. "Textures/UI/Coin"), "material" (see UiMaterial.h).
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiMaterial.h"

namespace engine {

class UiTexture;

class Image final : public ComponentOf<Image, Graphic> {
public:
    static constexpr const char* kTypeName = "Image";

    // nullptr: untextured (plain colour). Textures are shared, not owned.
    UiTexture* texture() const { return texture_; }
    void SetTexture(UiTexture* texture) { texture_ = texture; }

    // This image's own material; created (with the default shader) on first use, so never
    // null. Values set on it show from the next frame drawn.
    UiMaterial* material();
    bool HasMaterial() const { return material_.has_value(); }

    void Emit(UiDrawList& list, const UiSpace& space, float alpha) override;
    void Deserialize(PrefabReader& reader) override;

private:
    UiTexture* texture_ = nullptr;
    std::optional<UiMaterial> material_;
};

}  // namespace engine
