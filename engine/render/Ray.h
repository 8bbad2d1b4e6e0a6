#pragma once
// A half-line in world space: the ray through a screen point (taps), in world units.
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
