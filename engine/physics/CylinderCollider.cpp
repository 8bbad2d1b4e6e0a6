/*
 * Registers CylinderCollider as a component; its behaviour comes from AxialCollider.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/resources/ComponentRegistry.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(CylinderCollider)
}  // namespace engine
