/*
 * Steps through a pooled rig's cameras by giving each next one a higher priority than the last,
 * with a callback after two seconds. LoadCutscene has to come first, as it fills the list and
 * counters the later steps use; GameEnd returns the rig.
 */
#include "game/Scripts/CutsceneManager.h"

#include "engine/camera/VirtualCamera.h"

#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/ObjectPool.h"

namespace game {

void CutsceneManager::LoadCutscene(const std::string& resPath, std::function<void()> action) {
    cutsceneRig = ObjectPool::GetObject(resPath, resPath);
    vc = CollectVirtualCameras(cutsceneRig.Get());
    currVCIndex = 0;
    currVCPriority = vc.empty() ? 0 : vc[0]->priority();
    GameFrameWork::instance->StartRoutine(ToNextVCIE(std::move(action)));
}

void CutsceneManager::ToNextVC(std::function<void()> action) {
    // With a first priority of 10 the steps give 11, 12 and so on. Past the last camera nothing is
    // raised, but `action` still runs.
    currVCIndex += 1;
    currVCPriority += 1;
    if (static_cast<size_t>(currVCIndex) < vc.size())
        vc[static_cast<size_t>(currVCIndex)]->SetPriority(currVCPriority);
    GameFrameWork::instance->StartRoutine(ToNextVCIE(std::move(action)));
}

engine::Routine CutsceneManager::ToNextVCIE(std::function<void()> action) {
    co_await engine::Seconds{2};
    if (action) action();
}

void CutsceneManager::GameEnd() {
    // Camera 0 is skipped because no step raises it.
    for (size_t i = 1; i < vc.size(); ++i) vc[i]->SetPriority(10);
    ObjectPool::SetObject(cutsceneRig.Get());
}

// The rig's active virtual cameras in hierarchy order (a camera switched off in the rig
// takes no part in the cutscene).
std::vector<engine::VirtualCamera*> CutsceneManager::CollectVirtualCameras(
    engine::GameObject* rig) {
    if (!rig) return {};
    return rig->GetComponentsInChildren<engine::VirtualCamera>();
}

}  // namespace game
