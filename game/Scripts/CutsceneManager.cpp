#include "game/Scripts/CutsceneManager.h"

#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/ObjectPool.h"

namespace game {

void CutsceneManager::LoadCutscene(const std::string& resPath, std::function<void()> action) {
    cutsceneRig = ObjectPool::GetObject(resPath, resPath);
    vc = CollectVirtualCameras(cutsceneRig.Get());
    currVCIndex = 0;
    currVCPriority = vc.empty() ? 0 : GetPriority(vc[0]);
    GameFrameWork::instance->StartRoutine(ToNextVCIE(std::move(action)));
}

void CutsceneManager::ToNextVC(std::function<void()> action) {
    currVCIndex += 1;
    currVCPriority += 1;
    if (static_cast<size_t>(currVCIndex) < vc.size())
        SetPriority(vc[static_cast<size_t>(currVCIndex)], currVCPriority);
    GameFrameWork::instance->StartRoutine(ToNextVCIE(std::move(action)));
}

engine::Routine CutsceneManager::ToNextVCIE(std::function<void()> action) {
    co_await engine::Seconds{2};
    if (action) action();
}

void CutsceneManager::GameEnd() {
    for (size_t i = 1; i < vc.size(); ++i) SetPriority(vc[i], 10);
    ObjectPool::SetObject(cutsceneRig.Get());
}

// Filled in with the camera rig's VirtualCamera component (engine/camera).
std::vector<engine::GameObject*> CutsceneManager::CollectVirtualCameras(engine::GameObject*) {
    return {};
}

int CutsceneManager::GetPriority(engine::GameObject*) {
    return 0;
}

void CutsceneManager::SetPriority(engine::GameObject*, int) {}

}  // namespace game
