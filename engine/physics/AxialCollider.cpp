/*
 * Keeps the dimensions and axis of a round collider: each setter stores its value before calling
 * ShapeChanged, and Describe copies the current fields into a Shape.
 */
#include "engine/physics/AxialCollider.h"

#include <algorithm>

#include "engine/resources/Prefab.h"

namespace engine {

void AxialCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void AxialCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void AxialCollider::SetDirection(int axis) {
    // Out-of-range axes are clamped here, so 5 becomes 2, whereas Deserialize reports them through
    // Fail.
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

void AxialCollider::Deserialize(PrefabReader& reader) {
    Collider::Deserialize(reader);
    reader.Read("radius", radius_);
    reader.Read("height", height_);
    if (reader.Read("direction", direction_) && (direction_ < 0 || direction_ > 2))
        reader.Fail("field \"direction\" must be 0, 1 or 2");
}

Collider::Shape AxialCollider::Describe() const {
    Shape s;
    s.kind = kind_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace engine
