/*
 * Flips the live flag before calling the activation hook, so the hook sees the new state and may
 * reverse it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::Deserialize(PrefabReader&) {}

void Component::SetLive(bool live) {
    if (live_ == live) return;
    live_ = live;
    if (live)
        OnActivated();
    else
        OnDeactivated();
}

}  // namespace engine
