#pragma once
// AreaEntry: the developer's way into an area (sinkhole --area N, and --autoplay) while the
// game has no map tags to tap (type name "AreaEntry", on an object Install makes). Every
// time the game state shows the choice of areas it enters area `areaIndex` exactly as
// tapping that area's tag does: a locked area is unlocked (and saved) first, the index is
// set and recorded, the area's ground is refined, then the area's camera cutscene runs
// while its objects load, and when the cutscene is over the hole is placed and the HUD
// shown (which starts the turn's clock). The tags' closing animation is the one step that
// has nothing to act on.
//
// Main thread only.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace game {

class AreaEntry : public engine::BehaviourOf<AreaEntry> {
public:
    static constexpr const char* kTypeName = "AreaEntry";

    int32_t areaIndex = 0;

    void Awake() override;
    void OnDestroy() override;

    // Enters area `index` of the scene's level data (which must exist).
    static void EnterArea(int32_t index);
    // Adds the object that enters area `index` on every visit of the game state, once the
    // framework has started. False, and nothing added, when the town has no such area.
    static bool Install(int32_t index);

private:
    void OnAreaChoiceShown() { EnterArea(areaIndex); }
};

}  // namespace game
