#pragma once
// What a raycast found. The collider pointer is transient: valid until the scene changes
// (do not store it; keep a Ref<Collider> instead).
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;          // world space
    Vector3 normal;         // world space, unit length, facing the ray
    float distance = 0.0f;  // from the ray's origin, in world units
};

}  // namespace engine
