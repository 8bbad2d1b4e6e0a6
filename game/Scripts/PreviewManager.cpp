#include "game/Scripts/PreviewManager.h"

#include "game/Scripts/ObjectPool.h"

namespace game {

PreviewManager::PreviewManager() {
    boundX = 60;
    previewManagerGO = engine::GameObject::Create("previewManagerGO");
    moveSpeed = 5;
    previewSO = ObjectPool::GetDataAsset<HomeScenePanelAreaPreviewAsset>(
        "LevelMap/ObjectDatas_SceneOne_Preview");
    size_t count = previewSO ? previewSO->homeScenePanelAreas.size() : 0;
    for (size_t i = 0; i < count; ++i) randomList.push_back(static_cast<int32_t>(i));
}

// Building and scrolling the panels needs the block nodes of the ground manager.
void PreviewManager::Show() {}

void PreviewManager::Destroy() {}

}  // namespace game
