#pragma once
// Fixed start values of the hole and the turn; built once, never saved.

namespace game {

struct PlayerData {
    float originCircleRadius = 0.2f;      // world units: the hole's radius at score 0
    float originMoveSpeed = 0.3f;         // the hole's speed curve starts here
    float originGameTimeOneTurn = 90.0f;  // seconds: length of the first turn
};

}  // namespace game
