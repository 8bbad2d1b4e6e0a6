#pragma once
// Water: a lake (type name "Water") that the hole drains instead of swallowing it whole.
// The lake is a disc in the ground plane whose radius is half its local x scale (its model
// is a disc of diameter 1, scaled uniformly); its centre is its position at y = 0. It holds
// `allScore` points. While the hole overlaps it during a turn, `perTimeScore` points a
// second run into the hole, in whole points, and the lake shrinks in proportion; its first
// child, the "WaterFall" curtain, hangs from the chord where the hole's rim cuts the shore.
// A hole that covers the lake completely takes what is left at once.
//
// The three cases of a contact step, with a the lake's radius, r the hole's and b the
// distance between their centres:
//   a >= r and b + r <= a   the hole lies inside the lake: drain, no curtain;
//   a <  r and r >  a + b   the lake lies inside the hole: the rest at once, lake gone;
//   otherwise, b < a + r    they overlap: curtain along the chord, drain.
// A hole that only touches the shore (b >= a + r) neither drains the lake nor shows the
// curtain.
//
// A lake drains only while a turn is played (a stage state with the hole free to move):
// the map, the end screen and the hole parked between turns take nothing. An emptied lake
// is switched off; GameEnd fills every lake again for the next turn, as the town's other
// objects come back.
//
// The water is drawn with the hole left out where the two overlap, so the curtain is seen
// pouring into the pit.
//
// The trigger on the lake's object hears only the hole's collider (its mask leaves the
// ground and solid objects out; contacts are checked for the tag "Player" besides).
// Main thread only. Units: world units, seconds, points.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace game {

class PlayerController;

class Water : public engine::BehaviourOf<Water> {
public:
    static constexpr const char* kTypeName = "Water";

    float playerRadius = 0;                     // the hole's radius at the last contact step
    float originScale = 0;                      // the lake's local x scale before its first frame
    engine::Ref<engine::Transform> childWater;  // the first child: the curtain
    PlayerController* playerController = nullptr;  // the hole, found on first contact
    int32_t allScore = 1000;                       // points the lake holds
    float perTimeScore = 50;                       // points drained per second of contact
    float currReduceScore = 0;                     // points drained so far, at most allScore
    int32_t addToPlayerScore = 0;                  // points already given to the hole
    // Times this lake was emptied (drained to the end or taken whole) since the run began.
    int32_t timesDrained = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    // Tells the water shader where the hole cuts into the lake (no water over the hole).
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // One contact step with the hole, as the trigger's stay event runs it.
    void ContactStep(PlayerController& hole);
    // Drains for one contact step of `stepSeconds`; the lake goes once all is given.
    void AddScore(float stepSeconds);
    // Gives the hole everything not yet given, then switches the lake off.
    void LakeAllInPlayer();
    // Whether the lake drained into the hole on the latest fixed step (a pouring sound
    // follows this).
    bool IsDraining() const { return draining_; }
    // Fills the lake again: full size, nothing drained, curtain hidden, switched on.
    void Refill();

    // The lake's radius in the ground plane (half its local x scale).
    float Radius() const;

    // Every lake of the scene (switched off or not), for the turn's end and the summary.
    template <class F>
    static void ForEach(F&& f);
    // Whether any lake drained on the latest fixed step.
    static bool AnyDraining();
    // Lakes emptied since the run began, over all lakes.
    static int64_t LakesDrained();
    // Refills every lake for the next turn. Called by GameFrameWork::GameEnd.
    static void GameEnd();

    // Half-chord of two circles of radii a and r whose centres are b > 0 apart (0 when
    // they do not cross), and the signed distance from the first circle's centre to the
    // chord, toward the second centre.
    static float HalfChord(float a, float r, float b);
    static float ChordDistance(float a, float r, float b);

private:
    static std::vector<engine::Ref<Water>>& Registry();
    bool Playing() const;
    void ShowCurtain(bool show);
    void PlaceCurtain(const engine::Vector3& holePos, float a, float r, float b);
    void Empty();

    bool draining_ = false;
    engine::Vector4 shownHole_;  // the hole the shader was last given: x, z, radius (0: none)
    bool ready_ = false;         // Start has run: originScale is known
};

template <class F>
void Water::ForEach(F&& f) {
    for (const engine::Ref<Water>& ref : Registry())
        if (Water* w = ref.Get()) f(*w);
}

}  // namespace game
