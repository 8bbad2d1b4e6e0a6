#pragma once
// Collision groups: a collider belongs to one or more groups and collides with the groups in
// its mask (both sides must agree). "Tappable" takes no part in collisions: it marks the
// colliders that tap rays may hit.
//
// Triggers are kept awake and test every pair they have on every step: a trigger that need
// not hear the ground leaves Ground out of its mask.
//
// In prefab files a group or mask is a name or an array of names:
//   "group": "Ground"          "mask": ["Objects", "Triggers"]
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

namespace CollisionGroup {
inline constexpr uint32_t Ground = 1u << 0;    // the ground cells
inline constexpr uint32_t Objects = 1u << 1;   // solid colliders of things in the scene
inline constexpr uint32_t Triggers = 1u << 2;  // trigger volumes
inline constexpr uint32_t Tappable = 1u << 3;  // hit by tap rays
inline constexpr uint32_t All = Ground | Objects | Triggers | Tappable;
// What a collider collides with unless its mask is set.
inline constexpr uint32_t DefaultMask = Ground | Objects | Triggers;

// The bit of one name ("Ground", "Objects", "Triggers", "Tappable", "All"); nullopt if unknown.
std::optional<uint32_t> FromName(std::string_view name);
}  // namespace CollisionGroup

}  // namespace engine
