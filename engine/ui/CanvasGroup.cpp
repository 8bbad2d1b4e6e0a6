/*
 * Reads a group's opacity and tap blocking from its prefab and registers the component type.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

void CanvasGroup::Deserialize(PrefabReader& r) {
    r.Read("alpha", alpha);
    r.Read("blocksRaycasts", blocksRaycasts);
}

ENGINE_REGISTER_COMPONENT(CanvasGroup)

}  // namespace engine
