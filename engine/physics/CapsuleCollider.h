#pragma once
// A capsule: a cylinder with hemispherical caps; its height includes the caps. See AxialCollider
// for fields.
#include "engine/physics/AxialCollider.h"

namespace engine {

class CapsuleCollider final : public ComponentOf<CapsuleCollider, AxialCollider> {
public:
    static constexpr const char* kTypeName = "CapsuleCollider";
    CapsuleCollider() : ComponentOf<CapsuleCollider, AxialCollider>(Shape::Kind::Capsule) {}
};

}  // namespace engine
