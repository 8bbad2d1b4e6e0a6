#pragma once
// GameFlow: the game's top-level state machine and one turn's bookkeeping (the area being
// played, the turn's scene objects, the turn timer and the hooks through which other parts
// hear of fixed steps, swallowed objects and the end of the time).
//
// Created once by GameFrameWork; its timed routines run on GameFrameWork::instance. The
// scene objects in the lists are pooled objects, which live as long as the scene.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Routine.h"
#include "game/Scripts/GameFlow/BaseState.h"
#include "game/Scripts/LevelCreate/DataAsset/SceneDataAsset.h"

namespace game {

class MarchingCube;

class GameFlow {
public:
    std::map<GameFlowStateEnum, std::unique_ptr<BaseState>> allState;
    BaseState* currState = nullptr;         // null before the first ChangeState
    MarchingCube* marchingCube = nullptr;   // the ground manager, made by the start state
    SceneDataAsset* sceneDataSO = nullptr;  // shared copy held by the object pool
    std::vector<engine::GameObject*> buildings;
    std::vector<engine::GameObject*> props;
    // One list per sub-area of the current area: the objects still to be swallowed there.
    std::vector<std::vector<engine::GameObject*>> areasGO;
    engine::Hook<> FixedUpdateAction;  // once per fixed step
    // The running stage's handler of a swallowed object; one callback, replaced, not added.
    // Invoke a copy of it: a handler installs the next stage's handler while it runs.
    std::function<void(engine::GameObject*)> fallGOAction;
    int currAreaIndex = 0;
    bool beginTime = false;  // the turn timer is running
    float gameTime = 0;      // seconds left in the turn
    // Each step of the end-of-time routine, with the seconds since the time ran out.
    engine::Hook<float> GameTimeEnd_ThreeSecondAction;
    std::vector<bool> playerPlayedAreas;  // areas entered during this run
    // After the fall detector scored an object: the object and its score (also 0). Sound,
    // vibration and the HUD's pop-ups listen here; the stages go through fallGOAction.
    engine::Hook<engine::GameObject*, int32_t> SwallowAction;
    // After ChangeState entered a state, with its value.
    engine::Hook<GameFlowStateEnum> StateChangedAction;

    // Makes the five states and loads "LevelMap/SceneOne_SceneDatas" (engine::ResourceError
    // when it is missing or malformed).
    GameFlow();

    const AreaData& CurrAreaData() const {
        return sceneDataSO->sceneData.areasData.at(static_cast<size_t>(currAreaIndex));
    }

    // Exits the current state (if any) and enters `nextState`, even when it is the current one.
    void ChangeState(GameFlowStateEnum nextState);
    void StartGameTimer();
    // Called by the framework once per fixed step: counts the turn down, then invokes
    // FixedUpdateAction.
    void FixedStep();
    engine::Routine GameTimeEnd_ThreeSecondIE();
    void SetCurrAreaIndex(int index) { currAreaIndex = index; }
    void LoadCurrAreaGOs();
    // One sub-area of the current area per frame into areasGO, then the area's animals.
    engine::Routine LoadCurrAreaGOsIE();
    void RecordPlayedArea(int areaIndex) {
        playerPlayedAreas.at(static_cast<size_t>(areaIndex)) = true;
    }
    bool IsAllAreasPlayed() const;
    // List `index` of areasGO, or null while it is not loaded: before an area is entered,
    // and until the loading routine reaches that sub-area. The fall detector hears whatever
    // falls at any time, and the stages' handlers count what falls before then in no list.
    std::vector<engine::GameObject*>* SubAreaObjects(size_t index) {
        return index < areasGO.size() ? &areasGO[index] : nullptr;
    }
    // Takes the first occurrence of `go` out of `list` (which may be null); false if absent.
    static bool RemoveFrom(std::vector<engine::GameObject*>* list, engine::GameObject* go);
    // Ends the turn: its objects (buildings, props, then the areas') go back to the pool,
    // those at rest queued for the next turn's loading, which gives them back before it
    // places its own, the others at once; the ground manager's turn ends.
    void GameEnd();
    // True while objects of the last turn are still to go back to the pool.
    bool GivingBack() const { return giveBackNext < givingBack.size(); }
    // Gives the next queued object back to the pool; false when none was left.
    bool GiveBackOne();
    // Gives back whatever of the last turn is left, now.
    void FinishGivingBack();
    std::vector<engine::GameObject*> givingBack;  // in the order they go back
    size_t giveBackNext = 0;

    // Loads the model of every placement of the scene (buildings, props, the areas'
    // objects, their geckos) into the prefab cache, so that placing them later only copies them:
    // the start state does it once at launch, before the first frame. Nothing in the scene changes.
    // A model that fails to load is left to its placement, which reports it then.
    void PreloadModels();

    // The work a loading turn does per frame behind the mask, in units: an object given back
    // to the pool costs kGiveBackWork (its body leaves the physics world in the next step), a
    // placement kPlacementWork (its body enters it: the broadphase entry, the rays that find
    // what it rests on). A bounded share per frame keeps every loading frame short; the mask
    // hides the frames it takes.
    static constexpr int kLoadWorkPerFrame = 100;
    static constexpr int kGiveBackWork = 1;
    static constexpr int kPlacementWork = 4;

    // A placement's scene object from the pool (ConfigDataManager::Temp), placed as authored.
    static engine::GameObject* CreatePlaced(const ObjectData& data);
};

}  // namespace game
