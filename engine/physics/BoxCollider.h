#pragma once
// An axis-aligned box in the object's space. Prefab fields: those of Collider and "size"
// ([x, y, z] full edge lengths, default [1, 1, 1]).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    static constexpr const char* kTypeName = "BoxCollider";

    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

    void Deserialize(PrefabReader& reader) override;
    Shape Describe() const override;

private:
    Vector3 size_ = Vector3::One();
};

}  // namespace engine
