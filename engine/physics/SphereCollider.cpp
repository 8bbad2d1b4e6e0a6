/*
 * Holds a sphere's radius and describes it to the collider base as a shape; SetRadius stores the
 * new value before ShapeChanged, so a description made from there is current.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::Deserialize(PrefabReader& reader) {
    Collider::Deserialize(reader);
    reader.Read("radius", radius_);
}

Collider::Shape SphereCollider::Describe() const {
    Shape s;
    s.kind = Shape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

ENGINE_REGISTER_COMPONENT(SphereCollider)

}  // namespace engine
