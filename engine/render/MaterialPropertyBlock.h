#pragma once
// MaterialPropertyBlock: shader values of one renderer, applied on top of its shared
// material without copying the material. A block is a value: Renderer::GetPropertyBlock
// copies the renderer's values out, SetPropertyBlock copies them back in.
//
// Values whose names are per-instance inputs of the material's shader (see Shader.h) keep
// the renderer in its shared instanced draw; any other value (a uniform, a texture, a
// matrix) gives the renderer a draw of its own.
#include <memory>
#include <string_view>

#include "engine/render/PropertySheet.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float v) {
        sheet_.SetFloat(ShaderPropertyId::Get(name), v);
    }
    void SetInt(std::string_view name, int v) { sheet_.SetInt(ShaderPropertyId::Get(name), v); }
    void SetVector(std::string_view name, const Vector4& v) {
        sheet_.SetVector(ShaderPropertyId::Get(name), v);
    }
    void SetColor(std::string_view name, const Color& c) {
        sheet_.SetColor(ShaderPropertyId::Get(name), c);
    }
    void SetMatrix(std::string_view name, const Matrix4x4& m) {
        sheet_.SetMatrix(ShaderPropertyId::Get(name), m);
    }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        sheet_.SetTexture(ShaderPropertyId::Get(name), std::move(t));
    }
    void SetFloat(int id, float v) { sheet_.SetFloat(id, v); }
    void SetInt(int id, int v) { sheet_.SetInt(id, v); }

    float GetFloat(std::string_view name) const {
        return sheet_.GetFloat(ShaderPropertyId::Get(name));
    }
    int GetInt(std::string_view name) const { return sheet_.GetInt(ShaderPropertyId::Get(name)); }
    Vector4 GetVector(std::string_view name) const {
        return sheet_.GetVector(ShaderPropertyId::Get(name));
    }
    Color GetColor(std::string_view name) const { return Color::FromVector4(GetVector(name)); }
    Matrix4x4 GetMatrix(std::string_view name) const {
        return sheet_.GetMatrix(ShaderPropertyId::Get(name));
    }
    Texture* GetTexture(std::string_view name) const {
        return sheet_.GetTexture(ShaderPropertyId::Get(name));
    }
    bool HasProperty(std::string_view name) const {
        return sheet_.Has(ShaderPropertyId::Get(name));
    }

    bool isEmpty() const { return sheet_.Empty(); }
    void Clear() { sheet_.Clear(); }

    const PropertySheet& sheet() const { return sheet_; }
    PropertySheet& sheet() { return sheet_; }

private:
    PropertySheet sheet_;
};

}  // namespace engine
