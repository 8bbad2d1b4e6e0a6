#pragma once
// BottomInspector: the fall detector (type name "BottomInspector"), a trigger volume lying
// under the whole playable ground in the main scene. An object that falls through the hole
// passes through it and, when it leaves it, is swallowed: it is scored by its tag and name
// through the configuration tables, handed to the running stage (GameFlow::fallGOAction),
// grows the hole, stops falling, and bumps the save record's swallow counters (saved at the
// end of the turn). The volume sinks as the hole grows, to y = -(target radius) / 2 - 5.
//
// It scores in every state: after the end state has cleared fallGOAction, objects still
// falling grow the hole but reach no stage. Such an object stays in play below the volume,
// and the volume, sinking for the score the object brought, can come down over it again:
// it is remembered and not scored again until a stage takes swallowed objects once more.
// (During a turn every stage takes what it is handed out of play, so nothing is heard twice.)
//
// The scene object carries a BoxCollider trigger whose mask leaves out the ground and other
// triggers, so each falling body is heard once. Main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Excel/Config/AnimalConfig.h"
#include "game/Scripts/Excel/Config/BallsConfig.h"
#include "game/Scripts/Excel/Config/BuildingsConfig.h"
#include "game/Scripts/Excel/Config/NaturesConfig.h"
#include "game/Scripts/Excel/Config/PropsConfig.h"
#include "game/Scripts/Excel/Config/VehiclesConfig.h"

namespace engine {
class Transform;
}

namespace game {

class BottomInspector : public engine::BehaviourOf<BottomInspector> {
public:
    static constexpr const char* kTypeName = "BottomInspector";

    // The configuration manager's tables, shared (they never change after start-up); set
    // before the first frame.
    const std::unordered_map<std::string, BallsConfig>* dicBallsConfig = nullptr;
    const std::unordered_map<std::string, BuildingsConfig>* dicBuildingsConfig = nullptr;
    const std::unordered_map<std::string, NaturesConfig>* dicNaturesConfig = nullptr;
    const std::unordered_map<std::string, PropsConfig>* dicPropsConfig = nullptr;
    const std::unordered_map<std::string, VehiclesConfig>* dicVehiclesConfig = nullptr;
    const std::unordered_map<std::string, AnimalConfig>* dicAnimalConfig = nullptr;
    // The volume's position: x and z as placed, y follows the hole's size.
    engine::Vector3 pos;
    // Objects scored since the run began (the run summary reports it).
    int64_t swallowedCount = 0;

    void Start() override;
    void OnTriggerExit(engine::Collider* other) override;

    // Scores one swallowed object (the transform of the collider that left the volume).
    void Temp(engine::Transform* trans);
    // The score of an object by its tag's table and its name: the row's IncreaseRadius; 0
    // when the name is not in the table, or (with a debug-log line) the tag names no table.
    int32_t ScoreOf(const engine::GameObject& go) const;

private:
    // Scored objects that no stage took out of play; emptied when a stage takes them again.
    std::vector<engine::Ref<engine::GameObject>> released_;
};

}  // namespace game
