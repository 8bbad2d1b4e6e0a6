/*
 * Keeps, for each component type, a live state and a separate copy at its defaults, so that Reset
 * can restore the state in place and pointers handed out earlier keep working.
 */
#include "engine/render/volume/VolumeStack.h"

#include "engine/render/volume/VolumeComponentRegistry.h"

namespace engine {

VolumeStack::VolumeStack() {
    for (const auto& [name, factory] : VolumeComponentRegistry::Types()) AddSlot(factory());
}

VolumeComponent* VolumeStack::Find(const std::type_index& type) const {
    for (const Slot& s : slots_)
        if (s.type == type) return s.state.get();
    return nullptr;
}

VolumeComponent* VolumeStack::FindOrAdd(const VolumeComponent& like) {
    if (VolumeComponent* c = Find(typeid(like))) return c;
    return AddSlot(like.CreateDefault());
}

void VolumeStack::Reset() {
    for (Slot& s : slots_) s.state->CopyFrom(*s.defaults);
}

VolumeComponent* VolumeStack::AddSlot(std::unique_ptr<VolumeComponent> state) {
    const VolumeComponent& c = *state;
    const std::type_index type = typeid(c);
    // For a type already present, the state passed in is dropped and the existing one returned, so
    // each type has one slot.
    if (VolumeComponent* existing = Find(type)) return existing;
    auto defaults = state->CreateDefault();
    slots_.push_back({type, std::move(state), std::move(defaults)});
    return slots_.back().state.get();
}

}  // namespace engine
