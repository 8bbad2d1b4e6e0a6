#pragma once
// MarchingCube: the ground manager, a behaviour (type name "MarchingCube") on the object made
// from "MC/MarchingCube" by the start state, once per run. It will own the block-node grid,
// its pool and the per-frame rebuild around the hole; for now it holds the level table, the
// ground records and the turn hand-offs the game flow uses.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/LevelCreate/DataAsset/LevelMapData.h"

namespace game {

class PlayerController;

class MarchingCube : public engine::BehaviourOf<MarchingCube> {
public:
    static constexpr const char* kTypeName = "MarchingCube";

    // Set when the manager is created; null after its object is destroyed.
    static inline MarchingCube* Instance = nullptr;
    engine::Vector3 centerOriginPos;  // the hole's centre used by the current rebuild
    float radius = 0;                 // the hole's radius used by the current rebuild
    // The hole; found the first time a turn starts and kept for the run.
    PlayerController* playerController = nullptr;
    std::array<float, 7> blockSize{};  // edge length of a cell per level, world units
    std::array<float, 7> uvSize{};     // texture span of a cell per level, pixels
    bool startPlay = false;            // the per-frame rebuild runs
    bool blockNodePoolIsCreated = false;
    // Called once when the block-node pool is complete.
    std::function<void()> blockNodePoolCreatedAction;
    bool isInit = false;  // the ground surface has been built
    // The ground records of the scene (owned by the pooled scene data asset).
    const std::vector<LevelMapData>* levelMapDatas = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Starts building the ground surface (on every entry of the game state).
    void CreateSurfaceNode();
    // Starts the second level of refinement of the current area (stage two).
    void CreateTwoLevelBlockNodeChilds();
    // Ends a turn on the ground's side: ends the hole's turn.
    void GameEnd();
};

}  // namespace game
