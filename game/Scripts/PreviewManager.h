#pragma once
// PreviewManager: the strip of ground panels that scrolls under the main menu. Built from
// block nodes of the ground (which come with the ground manager); for now it holds the
// preview data, the strip's root object and its bookkeeping.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/Scripts/LevelCreate/DataAsset/HomeScenePanelAreaPreviewAsset.h"

namespace game {

class PreviewManager {
public:
    HomeScenePanelAreaPreviewAsset* previewSO = nullptr;  // shared copy held by the pool
    engine::GameObject* previewManagerGO = nullptr;       // parent of the strip, at the origin
    float moveSpeed = 5;                                  // world units per second
    int32_t boundX = 60;                                  // world units
    std::vector<int32_t> scenePreviewAreaIndex;           // panel areas on the strip
    std::vector<int32_t> randomList;                      // panel areas that may come next

    // Loads "LevelMap/ObjectDatas_SceneOne_Preview" (engine::ResourceError when missing or
    // malformed).
    PreviewManager();
    void Show();
    // Gives the strip's block nodes back to the ground; after the first call nothing is left.
    void Destroy();
};

}  // namespace game
