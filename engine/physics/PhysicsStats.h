#pragma once
// Counters of the physics world, for tests, benchmarks and the debug overlay.
#include <cstddef>
#include <cstdint>

namespace engine {

struct PhysicsStats {
    size_t bodies = 0;             // rigid bodies in the simulation
    size_t colliders = 0;          // fixed colliders, triggers and followers in the simulation
    size_t pairs = 0;              // broadphase pairs
    size_t meshShapes = 0;         // mesh collision shapes kept (shared or idle)
    size_t meshShapesInUse = 0;    // ... of which used by at least one collider
    uint64_t meshShapeBuilds = 0;  // mesh shapes built or refilled since start
    uint64_t wakes = 0;            // bodies woken because geometry under or around them changed
    uint64_t steps = 0;            // fixed steps simulated
};

}  // namespace engine
