#include "game/Scripts/GameFlow/GameState.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/MyVolumeManager.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/PreviewManager.h"
#include "game/Scripts/UI/LoadingUI.h"
#include "game/Scripts/UI/UIManager.h"

namespace game {

void GameState::EnterState() {
    GameFrameWork* framework = GameFrameWork::instance;
    sceneDataSO = gameFlow->sceneDataSO;
    gameFlow->areasGO.clear();
    gameFlow->areasGO.reserve(sceneDataSO->sceneData.areasData.size());
    gameFlow->fallGOAction = [this](engine::GameObject* go) { FallGO(go); };
    framework->previewManager->Destroy();
    framework->SetMainPriority(11);
    LoadObjectData();
    gameFlow->marchingCube->CreateSurfaceNode();
    framework->myVolumeManager->VolumeCloud_SetEnable(true);
}

void GameState::LoadObjectData() {
    // A load still under way (the state entered again before it ended) gives way.
    GameFrameWork::instance->StopRoutine(loading_);
    loading_ = GameFrameWork::instance->StartRoutine(LoadObjectDataIE());
}

engine::Routine GameState::LoadObjectDataIE() {
    const SceneData& scene = sceneDataSO->sceneData;
    // This frame's work left (GameFlow::kLoadWorkPerFrame): a step that does not fit in it
    // waits for the next frame.
    int left = GameFlow::kLoadWorkPerFrame;
    while (gameFlow->GivingBack()) {
        if (left < GameFlow::kGiveBackWork) {
            co_await engine::NextFrame{};
            left = GameFlow::kLoadWorkPerFrame;
        }
        left -= GameFlow::kGiveBackWork;
        gameFlow->GiveBackOne();
    }
    gameFlow->buildings.clear();
    gameFlow->props.clear();
    const std::array<std::pair<const std::vector<ObjectData>*, std::vector<engine::GameObject*>*>,
                     2>
        lists = {
            {{&scene.buildingsData, &gameFlow->buildings}, {&scene.propsData, &gameFlow->props}}};
    for (const auto& [datas, placed] : lists) {
        placed->reserve(datas->size());
        for (const ObjectData& data : *datas) {
            if (left < GameFlow::kPlacementWork) {
                co_await engine::NextFrame{};
                left = GameFlow::kLoadWorkPerFrame;
            }
            left -= GameFlow::kPlacementWork;
            placed->push_back(GameFlow::CreatePlaced(data));
        }
    }
    co_await engine::NextFrame{};
    MarchingCube* ground = gameFlow->marchingCube;
    if (ground->blockNodePoolIsCreated)
        OpenAreaChoice();
    else
        ground->blockNodePoolCreatedAction = [this] { OpenAreaChoice(); };
}

void GameState::OpenAreaChoice() {
    // The game state is entered behind the closed mask: it opens once the town is loaded
    // and the block-node pool exists, then the clouds' clear circle moves to this turn's
    // value and the map tags follow.
    GameFrameWork::instance->uiManager->loadingUI->HideMask([this] {
        GameFrameWork::instance->myVolumeManager->VolumeCloud_SetMaskValue([this] {
            GameFrameWork::instance->uiManager->ShowUI("MapTagUI", CanvasEnum::canvasTwo);
        });
    });
}

void GameState::FallGO(engine::GameObject* fallGO) {
    std::vector<engine::GameObject*>* first = gameFlow->SubAreaObjects(0);
    std::vector<engine::GameObject*>* second = gameFlow->SubAreaObjects(1);
    if (GameFlow::RemoveFrom(first, fallGO)) {
        engine::Debug::Log("一级区域：吞噬游戏物体:" + fallGO->name());
        if (first->empty()) {
            engine::Debug::Log("一级区域物体已全部吞噬");
            // Stage two is entered at once, before this object goes back to the pool.
            gameFlow->ChangeState(GameFlowStateEnum::GameStateStageTwo);
        }
        ObjectPool::SetObject(fallGO);
    } else if (GameFlow::RemoveFrom(second, fallGO)) {
        ObjectPool::SetObject(fallGO);
        engine::Debug::Log("一级区域：吞噬了二级区域游戏物体:" + fallGO->name());
    } else {
        fallGO->SetActive(false);
    }
}

}  // namespace game
