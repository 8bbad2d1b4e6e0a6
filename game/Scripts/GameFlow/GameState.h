#pragma once
// GameState: where every turn begins (the town's buildings and props are loaded, the
// ground is built, the map to choose an area follows) and stage one of the turn, whose
// handler counts the objects of the first sub-area.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/Scripts/GameFlow/BaseState.h"

namespace game {

struct SceneDataAsset;

class GameState : public BaseState {
public:
    SceneDataAsset* sceneDataSO = nullptr;  // copied from the flow on every entry

    explicit GameState(GameFlow* owner) : BaseState(owner, GameFlowStateEnum::GameState) {}
    void EnterState() override;

    void LoadObjectData();
    // Behind the closed mask, GameFlow::kLoadWorkPerFrame of work per frame: the last turn's
    // objects go back to the pool, then the buildings and the props are placed; the frame
    // after the last one the mask starts to open (once the ground's node pool exists too).
    engine::Routine LoadObjectDataIE();
    // Stage one's handler of a swallowed object.
    void FallGO(engine::GameObject* fallGO);

private:
    void OpenAreaChoice();

    engine::RoutineHandle loading_;  // LoadObjectDataIE
};

}  // namespace game
