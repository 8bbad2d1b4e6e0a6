#pragma once
// A cylinder with flat ends. See AxialCollider for fields.
#include "engine/physics/AxialCollider.h"

namespace engine {

class CylinderCollider final : public ComponentOf<CylinderCollider, AxialCollider> {
public:
    static constexpr const char* kTypeName = "CylinderCollider";
    CylinderCollider() : ComponentOf<CylinderCollider, AxialCollider>(Shape::Kind::Cylinder) {}
};

}  // namespace engine
