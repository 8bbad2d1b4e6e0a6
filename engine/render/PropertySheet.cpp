/*
 * Stores shader values by integer id in a flat list of entries. Numbers and vectors sit in the
 * entry itself, in both float and int form; matrices and textures live in side arrays that the
 * entry points to by slot. The setters go through Slot, which finds or makes the entry and raises
 * the version.
 */
#include "engine/render/PropertySheet.h"

#include <cstdint>

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

// The side arrays are copied too, so later sets don't show in the other sheet; the textures
// themselves stay shared.
PropertySheet::PropertySheet(const PropertySheet& other)
    : entries_(other.entries_),
      extra_(other.extra_ ? std::make_unique<Extra>(*other.extra_) : nullptr),
      version_(other.version_) {}

PropertySheet& PropertySheet::operator=(const PropertySheet& other) {
    if (this == &other) return *this;
    entries_ = other.entries_;
    if (other.extra_) {
        MutableExtra() = *other.extra_;
    } else if (extra_) {
        extra_->matrices.clear();
        extra_->textures.clear();
    }
    // Ends above both old versions, so a reader that remembers either one sees a change: 5
    // assigned from 9 becomes 10.
    version_ = std::max(version_, other.version_) + 1;
    return *this;
}

// The returned reference points into entries_ and holds only until another entry is added. The
// version rises even if the caller then stores the same value.
PropertySheet::Entry& PropertySheet::Slot(int id, PropertyKind kind) {
    ++version_;
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it != entries_.end() && it->kind == kind) return *it;
    Entry& e = it != entries_.end() ? *it : entries_.emplace_back();
    e.id = id;
    // New, or its kind changed: matrices and textures need a slot of their own kind.
    e.kind = kind;
    if (kind == PropertyKind::Matrix) {
        std::vector<Matrix4x4>& matrices = MutableExtra().matrices;
        // The size before the append is the index of the new element: with two matrices held, the
        // slot is 2.
        e.slot = static_cast<uint16_t>(matrices.size());
        matrices.emplace_back();
    } else if (kind == PropertyKind::Texture) {
        std::vector<std::shared_ptr<Texture>>& textures = MutableExtra().textures;
        e.slot = static_cast<uint16_t>(textures.size());
        textures.emplace_back();
    }
    return e;
}

// The int form drops the fraction: 2.7 gives 2, -2.7 gives -2, and 3e9 gives INT32_MAX.
void PropertySheet::SetFloat(int id, float v) {
    Entry& e = Slot(id, PropertyKind::Float);
    e.value = Vector4(v, 0, 0, 0);
    // Saturated: a float beyond the int range (or NaN) has no int value to convert to.
    e.intValue = !(v == v)             ? 0
                 : v >= 2147483647.0f  ? INT32_MAX
                 : v <= -2147483648.0f ? INT32_MIN
                                       : static_cast<int32_t>(v);
}

// The int is kept beside the float because a float can't hold every large int: 16777217 becomes
// 16777216 in value.x, while GetInt still returns it exactly.
void PropertySheet::SetInt(int id, int v) {
    Entry& e = Slot(id, PropertyKind::Int);
    e.intValue = v;
    e.value = Vector4(static_cast<float>(v), 0, 0, 0);
}

void PropertySheet::SetVector(int id, const Vector4& v) {
    Entry& e = Slot(id, PropertyKind::Vector);
    e.value = v;
    e.intValue = static_cast<int32_t>(v.x);
}

void PropertySheet::SetMatrix(int id, const Matrix4x4& m) {
    // Slot must run first: it may append the matrix that the next line writes.
    Entry& e = Slot(id, PropertyKind::Matrix);
    extra_->matrices[e.slot] = m;
}

// A null texture keeps its entry, and GetTexture then returns nullptr as for an id never set.
void PropertySheet::SetTexture(int id, std::shared_ptr<Texture> texture) {
    Entry& e = Slot(id, PropertyKind::Texture);
    extra_->textures[e.slot] = std::move(texture);
}

// Float, int and vector values read as one another: an int 128 gives 128.0, a vector its x.
// Matrices and textures have no number and give the fallback.
float PropertySheet::GetFloat(int id, float fallback) const {
    const Entry* e = Find(id);
    if (!e || e->kind == PropertyKind::Matrix || e->kind == PropertyKind::Texture) return fallback;
    return e->value.x;
}

int PropertySheet::GetInt(int id, int fallback) const {
    const Entry* e = Find(id);
    if (!e || e->kind == PropertyKind::Matrix || e->kind == PropertyKind::Texture) return fallback;
    return e->intValue;
}

Vector4 PropertySheet::GetVector(int id, const Vector4& fallback) const {
    const Entry* e = Find(id);
    if (!e || e->kind == PropertyKind::Matrix || e->kind == PropertyKind::Texture) return fallback;
    return e->value;
}

Matrix4x4 PropertySheet::GetMatrix(int id, const Matrix4x4& fallback) const {
    const Entry* e = Find(id);
    return e && e->kind == PropertyKind::Matrix ? extra_->matrices[e->slot] : fallback;
}

Texture* PropertySheet::GetTexture(int id) const {
    const Entry* e = Find(id);
    return e && e->kind == PropertyKind::Texture ? extra_->textures[e->slot].get() : nullptr;
}

void PropertySheet::Clear() {
    // An already empty sheet keeps its version, so nothing is taken as changed.
    if (entries_.empty()) return;
    entries_.clear();
    if (extra_) {
        extra_->matrices.clear();
        extra_->textures.clear();
    }
    ++version_;
}

// Values of `other` win where both have the id, taking over its kind too; the rest stay.
void PropertySheet::Merge(const PropertySheet& other) {
    for (const Entry& e : other.entries_) {
        switch (e.kind) {
            case PropertyKind::Float:
                SetFloat(e.id, e.value.x);
                break;
            case PropertyKind::Int:
                SetInt(e.id, e.intValue);
                break;
            case PropertyKind::Vector:
                SetVector(e.id, e.value);
                break;
            case PropertyKind::Matrix:
                // The slot in e counts in the arrays of `other`, so the value is read there and
                // the setter picks a slot of this sheet.
                SetMatrix(e.id, other.MatrixOf(e));
                break;
            case PropertyKind::Texture:
                SetTexture(e.id, other.extra_->textures[e.slot]);
                break;
        }
    }
}

}  // namespace engine
