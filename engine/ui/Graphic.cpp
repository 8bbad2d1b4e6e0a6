/*
 * Reads the prefab fields that graphics share, for derived classes to call.
 */
#include "engine/ui/Graphic.h"

#include "engine/resources/Prefab.h"

namespace engine {

void Graphic::ReadGraphicFields(PrefabReader& r) {
    r.Read("color", color);
    r.Read("raycastTarget", raycastTarget);
}

}  // namespace engine
