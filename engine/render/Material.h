#pragma once
// Material: a shader, its property values and how it is blended. Renderers share materials
// through shared_ptr; a renderer that needs its own values asks for its own copy
// (Renderer::material()).
//
// Resource "Materials/Ground" is "Materials/Ground.material.json":
//   { "shader": "Shaders/Ground",
//     "queue": "Opaque" | "Transparent" | <number>,     // draw order; >= 2500 is transparent
//     "blend": "Off" | "Alpha" | "Additive",
//     "cull": "Back" | "Front" | "Off",
//     "zWrite": true, "zTest": true,
//     "properties": { "_Color": "#FFFFFF" | [r, g, b, a], "_Alpha": 1.0, "_Count": 128,
//                     "_MainTex": "Textures/GroundAtlas" } }
// A number with a fraction or exponent is a float, a whole number an int (shaders convert),
// an array of 2 to 4 numbers or a "#RRGGBB(AA)" text a vector, any other text a texture
// path. Only "shader" is required. Cached by file; errors name the file.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/PropertySheet.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

enum class BlendMode : uint8_t { Off, Alpha, Additive };
enum class CullMode : uint8_t { Back, Front, Off };

class Material {
public:
    static constexpr int kQueueOpaque = 2000;
    static constexpr int kQueueTransparent = 3000;

    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other) = default;

    // Cached by path; ResourceError naming the file when missing or malformed.
    static std::shared_ptr<Material> Load(const std::string& path);
    // A material from the JSON of `file` (not cached); `path` becomes its name.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& j, const std::string& path,
                                              const std::string& file);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Shader* shader() const { return shader_.get(); }
    const std::shared_ptr<Shader>& sharedShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    void SetFloat(std::string_view name, float v) {
        props_.SetFloat(ShaderPropertyId::Get(name), v);
    }
    void SetInt(std::string_view name, int v) { props_.SetInt(ShaderPropertyId::Get(name), v); }
    void SetVector(std::string_view name, const Vector4& v) {
        props_.SetVector(ShaderPropertyId::Get(name), v);
    }
    void SetColor(std::string_view name, const Color& c) {
        props_.SetColor(ShaderPropertyId::Get(name), c);
    }
    void SetMatrix(std::string_view name, const Matrix4x4& m) {
        props_.SetMatrix(ShaderPropertyId::Get(name), m);
    }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        props_.SetTexture(ShaderPropertyId::Get(name), std::move(t));
    }
    // Not owned: for textures held elsewhere as plain pointers (volume parameters hold the
    // renderer's loaded resources, which live for the run). `t` must outlive the material's
    // use of it; nullptr unsets the value.
    void SetTexture(std::string_view name, Texture* t) {
        SetTexture(name, std::shared_ptr<Texture>(std::shared_ptr<Texture>(), t));
    }
    void SetTexture(std::string_view name, std::nullptr_t) {
        SetTexture(name, std::shared_ptr<Texture>());
    }
    // `fallback` when the material has no such value.
    float GetFloat(std::string_view name, float fallback = 0) const {
        return props_.GetFloat(ShaderPropertyId::Get(name), fallback);
    }
    int GetInt(std::string_view name) const { return props_.GetInt(ShaderPropertyId::Get(name)); }
    Vector4 GetVector(std::string_view name) const {
        return props_.GetVector(ShaderPropertyId::Get(name));
    }
    Color GetColor(std::string_view name) const { return Color::FromVector4(GetVector(name)); }
    Texture* GetTexture(std::string_view name) const {
        return props_.GetTexture(ShaderPropertyId::Get(name));
    }
    bool HasProperty(std::string_view name) const {
        return props_.Has(ShaderPropertyId::Get(name));
    }
    const PropertySheet& properties() const { return props_; }
    PropertySheet& properties() { return props_; }

    int renderQueue() const { return queue_; }
    void SetRenderQueue(int queue) { queue_ = queue; }
    bool IsTransparent() const { return queue_ >= 2500; }
    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode b) { blend_ = b; }
    CullMode cull() const { return cull_; }
    void SetCull(CullMode c) { cull_ = c; }
    bool zWrite() const { return zWrite_; }
    void SetZWrite(bool on) { zWrite_ = on; }
    bool zTest() const { return zTest_; }
    void SetZTest(bool on) { zTest_ = on; }

private:
    std::string name_;
    std::shared_ptr<Shader> shader_;
    PropertySheet props_;
    int queue_ = kQueueOpaque;
    BlendMode blend_ = BlendMode::Off;
    CullMode cull_ = CullMode::Back;
    bool zWrite_ = true;
    bool zTest_ = true;
};

}  // namespace engine
