#pragma once
// Base of the round colliders built along one axis (capsule, cylinder). The scale along
// the axis scales the height, the larger of the other two the radius.
// Prefab fields: those of Collider and "radius" (default 0.5), "height" (default 2) and
// "direction" (the axis: 0 = x, 1 = y, 2 = z; default 1).
#include "engine/physics/Collider.h"

namespace engine {

class AxialCollider : public Collider {
public:
    explicit AxialCollider(Shape::Kind kind) : kind_(kind) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // 0 = x, 1 = y, 2 = z; other values are clamped into that range.
    void SetDirection(int axis);

    void Deserialize(PrefabReader& reader) override;
    Shape Describe() const override;

private:
    Shape::Kind kind_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
