#pragma once
// What the physics stores in the user fields of each Bullet collision object, so that
// filters and callbacks can classify an object without looking it up. Internal to physics.
//   user pointer: the ColliderState (own objects) or BodyState (rigid bodies)
//   user index:   the flags below
//   user index 2: id of the body the object belongs to or follows (0: none)
//   user index 3: marks of the current batch of changes (kMark*)
namespace engine::ObjectFlags {

inline constexpr int kOwn = 1 << 0;          // a collider's own object (fixed, trigger or follower)
inline constexpr int kBody = 1 << 1;         // a rigid body (the solid colliders of a Rigidbody)
inline constexpr int kTrigger = 1 << 2;      // reports contacts, takes no part in the simulation
inline constexpr int kHasBody = 1 << 3;      // is or follows a rigid body (dynamic or kinematic)
inline constexpr int kDynamic = 1 << 4;      // a dynamic rigid body
inline constexpr int kWakesOthers = 1 << 5;  // solid geometry: changing it wakes what rests on it

inline constexpr int kMarkChanged = 1 << 0;  // shape replaced or refilled: flush its pairs
inline constexpr int kMarkLeaving = 1 << 1;  // about to leave the world: drop its pairs
inline constexpr int kMarkMoved = 1 << 2;    // pose changed: update its bounds
inline constexpr int kMarkWake = 1 << 3;     // wake the bodies paired with it
inline constexpr int kMarkPruned = 1 << 4;   // mesh triangles changed: drop unsupported contacts
inline constexpr int kMarkResting = 1 << 5;  // added at rest: may start asleep
// Marks that put an object in the batch's list of touched objects.
inline constexpr int kMarksTouched = kMarkChanged | kMarkPruned | kMarkMoved;

}  // namespace engine::ObjectFlags
