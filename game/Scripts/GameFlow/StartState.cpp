#include "game/Scripts/GameFlow/StartState.h"

#include <memory>

#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/MyVolumeManager.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/PreviewManager.h"
#include "game/Scripts/UI/UIManager.h"

namespace game {

void StartState::EnterState() {
    GameFrameWork* framework = GameFrameWork::instance;
    // Creating the ground manager makes it MarchingCube::Instance.
    gameFlow->marchingCube =
        ObjectPool::GetObject("MC/MarchingCube", "")->GetComponent<MarchingCube>();
    framework->uiManager->ShowUI("MainUI", CanvasEnum::canvasTwo);
    framework->previewManager = std::make_unique<PreviewManager>();
    framework->previewManager->Show();
    framework->myVolumeManager->VolumeCloud_SetEnable(false);
    // The town's models load now, at launch, rather than all in the first turn's frame.
    gameFlow->PreloadModels();
}

}  // namespace game
