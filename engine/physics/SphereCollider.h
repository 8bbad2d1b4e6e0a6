#pragma once
// A sphere; the object's largest scale axis scales its radius. Prefab fields: those of
// Collider and "radius" (default 0.5).
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public ComponentOf<SphereCollider, Collider> {
public:
    static constexpr const char* kTypeName = "SphereCollider";

    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Deserialize(PrefabReader& reader) override;
    Shape Describe() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
