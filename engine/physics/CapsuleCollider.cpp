/*
 * Registers CapsuleCollider with the component registry; its behaviour comes from AxialCollider.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/resources/ComponentRegistry.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(CapsuleCollider)
}  // namespace engine
