#pragma once
// PlayerController: the hole (type name "PlayerController"), on the object made from the
// "PlayerController" model through the pool the first time a turn starts; the ground manager
// keeps it for the rest of the run and it is never destroyed.
//
// It turns the joystick of this turn's joystick screen into movement inside `bound`, keeps
// the turn's score, and derives its radius from the score and its speed from the radius
// through two fixed curves. A score change never makes the radius jump: the radius routine
// (LerpRadius) grows it to the new target over 0.2 seconds, and only when a routine
// completes does the speed follow. The ground cuts the hole at the world position of this
// object's transform, with `radius`.
//
// The object's local scale is (2 radius + 0.01, 0.01, 2 radius + 0.01): its trigger
// collider (tagged "Player", on a kinematic body) and the pit drawn under the ground scale
// with it.
//
// Main thread only. Units: world units and seconds.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class Joystick;
}

namespace game {

class PlayerController : public engine::BehaviourOf<PlayerController> {
public:
    static constexpr const char* kTypeName = "PlayerController";

    // Last movement direction: (joystick horizontal, 0, joystick vertical), after clipping.
    engine::Vector3 moveDir;
    float horizontal = 0;  // joystick values read this frame, in [-1, 1]
    float vertical = 0;
    float moveSpeed = 0;  // world units per second at full deflection; kept across turns
    float radius = 0;
    float targetRadius = 0;  // the radius the running routine grows toward
    // This turn's joystick widget; empty from GameEnd until the next NewTurn.
    engine::Ref<engine::Joystick> joystick;
    // The hole's position; put on the transform after all per-frame updates.
    engine::Vector3 pos;
    engine::RoutineHandle radiusRoutine;  // the routine AddRadius stops; empty when none
    int32_t score = 0;                    // this turn's score
    // After every score change, with the new total (the HUD shows it).
    engine::Hook<int32_t> ScoreChangeAction;
    bool canMove = false;  // the joystick moves the hole
    // (min x, min z, max x, max z) the hole may not leave; all zero: no bound.
    engine::Vector4 bound;
    engine::Ref<engine::GameObject> JoystickUIGO;  // this turn's joystick screen

    // Places the hole for a new turn at the current area's start: shows the joystick
    // screen, lets the hole move, bounds it by the first sub-area and grows it from 0.1 to
    // the score's radius. The score is not reset here (GameEnd has done it).
    void NewTurn();
    // Adds `value` to the score and restarts the radius routine toward the new score's
    // radius (also for 0); then ScoreChangeAction with the new score.
    void AddRadius(int32_t value);
    void StopMove() { canMove = false; }
    // Ends the hole's turn: score and radius 0, scale 0.01, the transform parked at
    // (100000, 100000, 100000) (`pos` is kept, so the next LateUpdate puts it back), the
    // joystick screen destroyed, and the ground's rebuild stopped after one last rebuild
    // (which leaves the plain ground). A running radius routine is not stopped.
    void GameEnd();

    void Update() override;
    void LateUpdate() override;

    // Clips `dir` at the bound from the transform's current position: at or past an edge,
    // the component pointing further out becomes 0.
    void PlayerMoveDir(engine::Vector3& dir) const;
    // The radius routine; its first step runs in the call that starts it.
    engine::Routine LerpRadius();
    // Local scale from the radius: (2 radius + 0.01, 0.01, 2 radius + 0.01).
    void SetScale();

    // radius = 2 log2((score + 100) * 0.01) + originCircleRadius: 0.2 at 0, 2.2 at 100,
    // two more for every doubling of score + 100.
    static float Cure_ScoreToRadius(int32_t score, float originCircleRadius);
    // moveSpeed = 5 log10(radius + 1) - 0.4 + originMoveSpeed.
    static float Cure_RadiusToMoveSpeed(float radius, float originMoveSpeed);
    // The joystick widget of a joystick screen, or null (no screen, or none on it).
    static engine::Joystick* FindJoystick(engine::GameObject* screen);

private:
    float ScoreToRadius(int32_t s) const;
    float RadiusToMoveSpeed(float r) const;
};

}  // namespace game
