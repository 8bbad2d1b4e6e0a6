/*
 * Holds a collider's mesh reference and signals a shape change when it differs.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/resources/ComponentRegistry.h"

namespace engine {

void MeshCollider::SetSharedMesh(Mesh* mesh) {
    if (mesh_.Get() == mesh) return;
    // Set before ShapeChanged, so that call sees it.
    mesh_ = mesh;
    ShapeChanged();
}

Collider::Shape MeshCollider::Describe() const {
    Shape s;
    s.kind = Shape::Kind::Mesh;
    return s;
}

ENGINE_REGISTER_COMPONENT(MeshCollider)

}  // namespace engine
