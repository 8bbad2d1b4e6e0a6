#pragma once
// PropertySheet: shader values by property id — floats, ints, vectors (colours are vectors),
// matrices and textures. The storage behind Material, MaterialPropertyBlock and the global
// shader values. A handful of entries, searched linearly (faster than hashing at this size).
//
// Setting an existing property keeps its slot; Clear keeps the capacity, so a sheet that is
// refilled every frame does not allocate.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderPropertyId.h"

namespace engine {

class Texture;

enum class PropertyKind : uint8_t { Float, Int, Vector, Matrix, Texture };

class PropertySheet {
public:
    struct Entry {
        int id = 0;
        PropertyKind kind = PropertyKind::Float;
        uint16_t slot = 0;  // index into the matrix or texture array
        Vector4 value;      // Float: x; Vector: xyzw
        int32_t intValue = 0;
    };

    PropertySheet() = default;
    PropertySheet(const PropertySheet& other);
    // Assignment counts as a change: the version moves past both sheets' versions, so a
    // cache keyed on (sheet, version) never mistakes the new values for the old.
    PropertySheet& operator=(const PropertySheet& other);

    void SetFloat(int id, float v);
    void SetInt(int id, int v);
    void SetVector(int id, const Vector4& v);
    void SetColor(int id, const Color& c) { SetVector(id, c.ToVector4()); }
    void SetMatrix(int id, const Matrix4x4& m);
    void SetTexture(int id, std::shared_ptr<Texture> texture);

    // nullptr when absent.
    const Entry* Find(int id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return &e;
        return nullptr;
    }
    bool Has(int id) const { return Find(id) != nullptr; }
    // Numeric reads convert between float and int (an int read truncates toward zero).
    float GetFloat(int id, float fallback = 0) const;
    int GetInt(int id, int fallback = 0) const;
    Vector4 GetVector(int id, const Vector4& fallback = {}) const;
    Matrix4x4 GetMatrix(int id, const Matrix4x4& fallback = Matrix4x4::Identity()) const;
    Texture* GetTexture(int id) const;
    const Matrix4x4& MatrixOf(const Entry& e) const { return extra_->matrices[e.slot]; }
    Texture* TextureOf(const Entry& e) const { return extra_->textures[e.slot].get(); }

    const std::vector<Entry>& entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }
    void Clear();
    // Copies every entry of `other` over this sheet's (entries not in `other` stay).
    void Merge(const PropertySheet& other);
    // Moves on with every change.
    uint32_t Version() const { return version_; }

private:
    Entry& Slot(int id, PropertyKind kind);

    // Matrices and textures, kept apart: most sheets (a renderer's values) hold neither, and
    // then cost one pointer for them.
    struct Extra {
        std::vector<Matrix4x4> matrices;
        std::vector<std::shared_ptr<Texture>> textures;
    };
    Extra& MutableExtra() {
        if (!extra_) extra_ = std::make_unique<Extra>();
        return *extra_;
    }

    std::vector<Entry> entries_;
    std::unique_ptr<Extra> extra_;  // made at the first matrix or texture
    uint32_t version_ = 1;
};

}  // namespace engine
