/*
 * Draws a rectangle as a single quad, textured or plain, with an optional material of its own.
 * Deserialize looks up the texture and shader named in the prefab and reports bad fields through
 * the reader; Emit maps the resolved rectangle to the screen and appends it to the draw list.
 */
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include "engine/platform/FileSystem.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTexture.h"

namespace engine {

// Created on first request, so an image that never asks for a material carries none.
Material* Image::material() {
    if (!material_) material_.emplace(UiRenderer::NewMaterial(nullptr));
    return &*material_;
}

void Image::Emit(UiDrawList& list, const UiSpace& space, float alpha) {
    Color c = DrawColor(alpha);
    // A material without a shader counts as none, so calling material() alone does not change how
    // the image draws.
    const Material* m = material_ && material_->shader() ? &*material_ : nullptr;
    if (c.a <= 0.0f && !m) return;  // a custom shader may draw regardless of colour
    const UiRect& r = space.rect;
    // The order is min corner, up the left side, across to max, then down the right side; the size
    // below relies on it.
    const Vector2 corners[4] = {
        space.toScreen.Apply(r.min), space.toScreen.Apply({r.min.x, r.max().y}),
        space.toScreen.Apply(r.max()), space.toScreen.Apply({r.max().x, r.min.y})};
    // Side lengths are measured after the transform, so they hold under rotation: a 100 x 50
    // rectangle at scale 2 gives 200 x 100 pixels.
    Vector2 pixels{Vector2::Distance(corners[0], corners[3]),
                   Vector2::Distance(corners[0], corners[1])};
    // Without a texture the white one stands in, leaving just the colour. The texture coordinates
    // span the whole image.
    list.AddQuad(corners, {0, 0}, {1, 1}, c, texture_ ? texture_ : UiTexture::White(), m, pixels);
}

void Image::Deserialize(PrefabReader& r) {
    ReadGraphicFields(r);
    std::string path;
    if (r.Read("texture", path)) {
        if (!UiTexture::Exists(path)) r.Fail("texture \"" + path + "\" not found");
        texture_ = UiTexture::Load(path);
    }
    if (r.Has("material")) {
        Json m;
        r.Read("material", m);
        if (!m.is_object()) r.Fail("\"material\" must be an object");
        Material& mat = *material();
        for (auto& [key, value] : m.items()) {
            if (key == "shader") {
                if (!value.is_string()) r.Fail("material \"shader\" must be a resource path");
                std::string shader = value.get<std::string>();
                // Looking for the file before Shader::Find lets a wrong path be reported against
                // this prefab.
                if (!FileSystem::Exists(Resources::FilePath(shader, ".glsl")))
                    r.Fail("shader \"" + shader + "\" not found");
                mat.SetShader(Shader::Find(shader));
            } else if (key == "floats") {
                if (!value.is_object()) r.Fail("material \"floats\" must be an object of numbers");
                for (auto& [name, v] : value.items()) {
                    if (!v.is_number()) r.Fail("material float \"" + name + "\" must be a number");
                    mat.SetFloat(name, v.get<float>());
                }
            } else {
                // Unknown keys are reported, so a misspelt field does not pass unnoticed.
                r.Fail("unknown material field \"" + key + "\"");
            }
        }
    }
}

ENGINE_REGISTER_COMPONENT(Image)

}  // namespace engine
