#pragma once
// VolumeManager: keeps the live volumes and rebuilds volume stacks from them.
//
// The global stack (`Stack()`) is rebuilt once per frame in the render phase, before any
// render module draws (so values that game code set during the frame are seen the same
// frame); render passes read it through `VolumeManager::Stack().Get<T>()`. Local volumes
// are weighed at the trigger's position (normally the main camera's transform; without a
// trigger only global volumes apply).
//
// Rebuilding: every stack component goes back to its defaults; then, in ascending volume
// priority (ties: the order they went live), each live volume with a profile and a weight
// above 0 blends every overridden parameter of every active component of its profile
// toward the profile's value by the volume's weight, and marks the stack's parameter as
// overridden. Runs without allocating once every type has a slot.
//
// Main thread only.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/volume/VolumeStack.h"

namespace engine {

class Transform;
class Volume;

class VolumeManager {
public:
    // The global stack, made on first use with a slot for every registered type.
    static VolumeStack& Stack();

    // Rebuilds the global stack at the trigger's position.
    static void Update();
    // Rebuilds `stack`; `triggerPosition` null means only global volumes apply.
    static void Update(VolumeStack& stack, const Vector3* triggerPosition);

    // The transform whose position weighs local volumes; held as a Ref (empty once destroyed).
    static void SetTrigger(Transform* trigger);
    static Transform* Trigger();

    // Every live volume, in the order they went live.
    static const std::vector<Volume*>& Volumes();

private:
    friend class Volume;
    static void Register(Volume* volume);
    static void Unregister(Volume* volume);
};

}  // namespace engine
