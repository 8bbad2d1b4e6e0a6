#pragma once
// PlayerController: the hole (type name "PlayerController"). It will read the joystick,
// move inside its bound and grow with its score; for now it keeps the score, the radius,
// the bound and whether it may move, which the game flow reads and sets. The ground cuts
// the hole at the world position of this object's transform, with `radius`.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Hook.h"
#include "engine/math/Vector4.h"

namespace game {

class PlayerController : public engine::BehaviourOf<PlayerController> {
public:
    static constexpr const char* kTypeName = "PlayerController";

    float radius = 0;   // world units
    int32_t score = 0;  // this turn's score
    engine::Hook<int32_t> ScoreChangeAction;
    bool canMove = false;  // the joystick moves the hole
    // (min x, min z, max x, max z) the hole may not leave; all zero: no bound.
    engine::Vector4 bound;

    void StopMove() { canMove = false; }
    // Ends the hole's turn: score and radius back to 0, the hole parked far away at
    // (100000, 100000, 100000), and the ground's rebuild stopped after one last rebuild
    // (which leaves the plain ground).
    void GameEnd();
    // Local scale from the radius: (2 radius + 0.01, 0.01, 2 radius + 0.01).
    void SetScale();
};

}  // namespace game
