#include "game/Scripts/MC/MarchingCube.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/Player/PlayerController.h"

namespace game {

void MarchingCube::Awake() {
    Instance = this;
    startPlay = false;
    blockSize = {20.0f, 10.0f, 5.0f, 2.5f, 1.25f, 0.3125f, 0.15625f};
    uvSize = {128.0f, 64.0f, 32.0f, 16.0f, 8.0f, 2.0f, 1.0f};
    radius = 0;
    levelMapDatas = &GameFrameWork::instance->gameFlow->sceneDataSO->sceneData.blockNode;
}

void MarchingCube::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The surface builder and the refinement routines come with the block nodes.
void MarchingCube::CreateSurfaceNode() {}

void MarchingCube::CreateTwoLevelBlockNodeChilds() {}

void MarchingCube::GameEnd() {
    if (playerController) playerController->GameEnd();
}

ENGINE_REGISTER_COMPONENT(MarchingCube)

}  // namespace game
