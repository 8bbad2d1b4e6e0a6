/*
 * Keeps a box's edge lengths: SetSize stores them before calling ShapeChanged, Deserialize reads
 * them after the base fields, and Describe copies them into a Box shape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Deserialize(PrefabReader& reader) {
    Collider::Deserialize(reader);
    reader.Read("size", size_);
}

Collider::Shape BoxCollider::Describe() const {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.size = size_;
    return s;
}

ENGINE_REGISTER_COMPONENT(BoxCollider)

}  // namespace engine
