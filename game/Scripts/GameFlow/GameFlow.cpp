/*
 * Carries a turn from loading to clearing away. FixedStep counts the clock down and at zero starts
 * a routine that leads to the end state through ChangeState. Scene objects enter through
 * CreatePlaced and are held in buildings, props and areasGO until they are swallowed or GameEnd
 * empties the lists. Those at rest then wait in givingBack, with giveBackNext as the read
 * position, and the area loader drains that queue before it places anything.
 */
#include "game/Scripts/GameFlow/GameFlow.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Prefab.h"
#include "game/Scripts/Animals/AnimalManager.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/Excel/ConfigDataManager.h"
#include "game/Scripts/Excel/ConfigEnum.h"
#include "game/Scripts/GameFlow/EndState.h"
#include "game/Scripts/GameFlow/GameState.h"
#include "game/Scripts/GameFlow/GameStateStage/GameStateStageThree.h"
#include "game/Scripts/GameFlow/GameStateStage/GameStateStageTwo.h"
#include "game/Scripts/GameFlow/StartState.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/LevelCreate/LevelDataCheck.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"

namespace game {

GameFlow::GameFlow() {
    allState[GameFlowStateEnum::StartState] = std::make_unique<StartState>(this);
    allState[GameFlowStateEnum::GameState] = std::make_unique<GameState>(this);
    allState[GameFlowStateEnum::GameStateStageTwo] = std::make_unique<GameStateStageTwo>(this);
    allState[GameFlowStateEnum::GameStateStageThree] = std::make_unique<GameStateStageThree>(this);
    allState[GameFlowStateEnum::EndState] = std::make_unique<EndState>(this);
    sceneDataSO = ObjectPool::GetDataAsset<SceneDataAsset>("LevelMap/SceneOne_SceneDatas");
    if (!sceneDataSO) return;
    // The check needs the configuration tables, so it is skipped when they do not exist yet.
    if (GameFrameWork::instance && GameFrameWork::instance->configDataManager)
        LevelDataCheck::Check(
            sceneDataSO->sceneData, *GameFrameWork::instance->configDataManager,
            engine::Resources::FilePath("LevelMap/SceneOne_SceneDatas", ".asset.json"));
    playerPlayedAreas.assign(sceneDataSO->sceneData.areasData.size(), false);
}

void GameFlow::ChangeState(GameFlowStateEnum nextState) {
    // Looked up first: at() throws for a value without a state, and the current state has then not
    // been left.
    BaseState* next = allState.at(nextState).get();
    if (currState) currState->ExitState();
    // Set before EnterState, so code run from there already sees the new state. A ChangeState made
    // inside EnterState would announce its own state first and this one afterwards.
    currState = next;
    currState->EnterState();
    StateChangedAction.Invoke(nextState);
}

void GameFlow::StartGameTimer() {
    beginTime = true;
    gameTime = GameFrameWork::instance->archiveManager->OneTurnTime();
}

void GameFlow::FixedStep() {
    if (beginTime) {
        gameTime -= engine::Time::FixedDeltaTime();
        if (gameTime <= 0) {
            gameTime = 0;
            // Cleared before the routine starts, so later steps cannot start a second one.
            beginTime = false;
            GameFrameWork::instance->StartRoutine(GameTimeEnd_ThreeSecondIE());
        }
    }
    FixedUpdateAction.Invoke();
}

// Adds one fixed step per frame, so its length follows the frame count: with a step of 0.02 s it
// takes about 150 frames to reach 3. Listeners are called before the first wait, with one step
// already counted.
engine::Routine GameFlow::GameTimeEnd_ThreeSecondIE() {
    float elapsed = 0;
    do {
        // The fixed step, not the frame time: the routine resumes once per frame.
        elapsed += engine::Time::FixedDeltaTime();
        GameTimeEnd_ThreeSecondAction.Invoke(elapsed);
        co_await engine::NextFrame{};
    } while (elapsed < 3);
    ChangeState(GameFlowStateEnum::EndState);
}

void GameFlow::LoadCurrAreaGOs() {
    GameFrameWork::instance->StartRoutine(LoadCurrAreaGOsIE());
}

engine::Routine GameFlow::LoadCurrAreaGOsIE() {
    // Leftovers of the last turn go back first, so the pool has them again before this area asks
    // for objects.
    FinishGivingBack();
    co_await engine::NextFrame{};
    const AreaData& area = CurrAreaData();
    for (const MiniAreaData& mini : area.miniAreaDatas) {
        std::vector<engine::GameObject*> objects;
        objects.reserve(mini.objectDatas.size());
        for (const ObjectData& data : mini.objectDatas) objects.push_back(CreatePlaced(data));
        // Added only when complete, so SubAreaObjects returns null for a sub-area until all its
        // objects are placed. An entry can be null where CreatePlaced had nothing to place.
        areasGO.push_back(std::move(objects));
        co_await engine::NextFrame{};
    }
    GameFrameWork::instance->animalManager->CreateAnim();
}

bool GameFlow::IsAllAreasPlayed() const {
    // True for an empty list, as when the scene has no areas.
    return std::all_of(playerPlayedAreas.begin(), playerPlayedAreas.end(),
                       [](bool played) { return played; });
}

bool GameFlow::RemoveFrom(std::vector<engine::GameObject*>* list, engine::GameObject* go) {
    if (!list) return false;
    auto it = std::find(list->begin(), list->end(), go);
    if (it == list->end()) return false;
    list->erase(it);
    return true;
}

void GameFlow::GameEnd() {
    // Empties an older queue before this turn's objects are added to it.
    FinishGivingBack();
    givingBack.clear();
    giveBackNext = 0;
    // What rests where it stands goes back over the next frames, a share per frame; anything
    // else at once: an object still moving could yet fall to the bottom and be scored in the
    // next turn.
    auto giveBack = [this](engine::GameObject* go) {
        const auto* body = go ? go->GetComponent<engine::Rigidbody>() : nullptr;
        if (body && go->activeInHierarchy() && body->IsSleeping())
            givingBack.push_back(go);
        else
            ObjectPool::SetObject(go);
    };
    for (engine::GameObject* go : buildings) giveBack(go);
    for (engine::GameObject* go : props) giveBack(go);
    for (auto& list : areasGO)
        for (engine::GameObject* go : list) giveBack(go);
    // The queue now holds what is still to go back; cleared lists keep RemoveFrom from finding
    // those objects as part of a turn.
    buildings.clear();
    props.clear();
    areasGO.clear();
    marchingCube->GameEnd();
}

// Moves a read position instead of erasing from the front, which would shift the rest each time.
// With three objects queued it goes 1, 2, 3, and at 3 both queue and position are reset, ready for
// the next GameEnd.
bool GameFlow::GiveBackOne() {
    if (!GivingBack()) return false;
    ObjectPool::SetObject(givingBack[giveBackNext++]);
    if (!GivingBack()) {
        givingBack.clear();
        giveBackNext = 0;
    }
    return true;
}

void GameFlow::FinishGivingBack() {
    // The condition does the work: each call hands back one object, so the loop ends when the
    // queue is empty.
    while (GiveBackOne()) {
    }
}

void GameFlow::PreloadModels() {
    if (!sceneDataSO) return;
    const ConfigDataManager& config = *GameFrameWork::instance->configDataManager;
    const SceneData& scene = sceneDataSO->sceneData;
    // Pointers to the scene's own lists, so no placement data is copied.
    std::vector<const std::vector<ObjectData>*> lists = {&scene.buildingsData, &scene.propsData};
    for (const AreaData& area : scene.areasData)
        for (const MiniAreaData& mini : area.miniAreaDatas) lists.push_back(&mini.objectDatas);
    std::unordered_set<std::string> seen;
    auto load = [&](const std::string& id, int configID) {
        std::string path;
        try {
            path = config.ModelPath(id, configID);
        } catch (const std::exception&) {
            return;
        }
        // Placements that share a model load it once. The path is recorded before the attempt, so
        // a model that fails is not tried again for each placement using it.
        if (!seen.insert(path).second) return;
        try {
            engine::PrefabLoader::Load(path);
        } catch (const std::exception&) {
            // reported by the placement
        }
    };
    for (const std::vector<ObjectData>* list : lists)
        for (const ObjectData& data : *list) load(data.id, data.configID);
    // The geckos the first area's animals are made of.
    if (const AnimalManager* animals = GameFrameWork::instance->animalManager.get())
        load(animals->geckoConfigID, static_cast<int>(ConfigEnum::dicAnimalsConfig));
}

// Gives null when the pool has no object for this id, and callers store that null in their lists,
// so code walking them must allow for it.
engine::GameObject* GameFlow::CreatePlaced(const ObjectData& data) {
    engine::GameObject* go = ConfigDataManager::Temp(data.id, data.configID);
    if (!go) return nullptr;  // the level data was checked at load; nothing to place
    engine::Transform* t = go->transform();
    t->SetPosition(data.position);
    t->SetRotation(data.rotation);
    t->SetLocalScale(data.scale);
    return go;
}

}  // namespace game
