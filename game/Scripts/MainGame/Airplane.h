#pragma once
// Airplane: a decoration (type name "Airplane") that flies over the town toward the hole,
// passes it and leaves the map. It steers toward the hole in the ground plane until it is
// within ten times the hole's target radius (measured across the ground: it flies 30 to 40
// units up), then keeps its heading until it crosses the map's bound in the direction it
// flies, and goes back to the pool under its key "Airplane".
//
// The heading keeps the horizontal part of the 3-D direction to the hole, so the height
// difference slows the approach. A heading that vanishes (the hole right below) keeps the
// last one, so a plane never hangs in the sky.
//
// Every flight starts when the object is switched on (made, or taken again from the pool):
// a fresh start inside the bound at a random height, steering again. Without a hole it
// crosses the town toward the map's middle. Speed: `flySpeed` units per sixtieth of a
// second, whatever the frame rate. Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace game {

class PlayerController;

class Airplane : public engine::BehaviourOf<Airplane> {
public:
    static constexpr const char* kTypeName = "Airplane";
    // The pool key and object name of every airplane.
    static constexpr const char* kKey = "Airplane";
    // Its model resource.
    static constexpr const char* kModel = "Model/Airplane/Airplane";

    engine::Vector4 bound{-200, -200, 400, 300};  // (min x, min z, max x, max z), world units
    engine::Vector2 heightBound{30, 40};          // flying heights, world units
    float flySpeed = 4;                           // world units per 1/60 s (240 units a second)
    engine::Vector3 originPos;                    // start of this flight
    PlayerController* player = nullptr;           // the hole; null before the first turn
    bool toPlayer = true;                         // still steering toward the hole
    engine::Vector3 dir_self2Player;              // current heading; y always 0

    void OnEnable() override;
    void Update() override;

    // Starts a flight: a new start position, steering toward the hole again.
    void Launch();
    // One flight step of `seconds`; returns the airplane to the pool once it is out of bound.
    void Fly(float seconds);
    // True when the airplane has crossed the bound on the side `dir` points to.
    bool IsOutBound(const engine::Vector3& dir) const;

private:
    void Advance(float seconds);
    void ReturnToPool();
};

}  // namespace game
