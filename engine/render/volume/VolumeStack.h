#pragma once
// VolumeStack: the blended settings that render passes read, one component per type.
//
// The stack holds a component of every registered type (and of any other type asked for
// through Get). VolumeManager rebuilds it once per frame: every parameter goes back to its
// type's constructed default (value and override flag), then the live volumes blend over
// it. Pointers from Get stay valid for the stack's lifetime, so a pass may keep one and
// read the current frame's values through it.
//
// Main thread only.
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/render/volume/VolumeComponent.h"

namespace engine {

class VolumeStack {
public:
    VolumeStack();
    VolumeStack(const VolumeStack&) = delete;
    VolumeStack& operator=(const VolumeStack&) = delete;

    // The blended state of type T; added at its defaults on first use of an unregistered type.
    template <class T>
    T* Get() {
        if (VolumeComponent* c = Find(typeid(T))) return static_cast<T*>(c);
        return static_cast<T*>(AddSlot(std::make_unique<T>()));
    }
    // nullptr if the stack has no component of that type.
    VolumeComponent* Find(const std::type_index& type) const;
    // The slot for `like`'s type, made on first need.
    VolumeComponent* FindOrAdd(const VolumeComponent& like);

    // Every parameter back to its constructed default.
    void Reset();

    size_t ComponentCount() const { return slots_.size(); }

private:
    struct Slot {
        std::type_index type;
        std::unique_ptr<VolumeComponent> state;
        std::unique_ptr<VolumeComponent> defaults;
    };
    VolumeComponent* AddSlot(std::unique_ptr<VolumeComponent> state);

    std::vector<Slot> slots_;
};

}  // namespace engine
