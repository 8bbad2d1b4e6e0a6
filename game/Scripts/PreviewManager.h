#pragma once
// PreviewManager: the strip of ground that scrolls endlessly under the main menu.
//
// The strip is a row of panel areas (patches of ground cells from the preview data asset)
// lined up along x under one root object, which moves toward negative x at `moveSpeed`.
// A panel area whose far end has passed -boundX leaves the strip; whenever the newest panel
// area's far end is short of +boundX, another one, drawn at random, joins 20 units after it.
// The draw never picks the last entry of `randomList` while it holds two or more, so the
// panel area that left most recently keeps standing next to the strip, where it left,
// until another one has left after it.
//
// The cells are the ground's own block nodes, made by the ground manager (which owns every
// node) but not taken from its pool; each panel area is built the first time it is drawn and
// only moved from then on, so scrolling makes and frees nothing. Destroy hands every node to
// the ground manager's pool, where the ground of the game takes them from.
//
// Lifetime: made and shown by the start state once per run, destroyed by the game state;
// the ground manager (MarchingCube::Instance) must exist from Show to Destroy. Main thread
// only; FixedStep runs from GameFlow::FixedUpdateAction.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/Scripts/LevelCreate/DataAsset/HomeScenePanelAreaPreviewAsset.h"
#include "game/Scripts/PreviewArea.h"

namespace game {

class GameFlow;

class PreviewManager {
public:
    HomeScenePanelAreaPreviewAsset* previewSO = nullptr;  // shared copy held by the pool
    // "previewManagerGO", made at the world origin: parent of every node of the strip;
    // moving it moves the strip. It stays in the scene, empty, after Destroy.
    engine::GameObject* previewManagerGO = nullptr;
    float moveSpeed = 5;  // world units per second
    int32_t boundX = 60;  // world units
    // One slot per panel area of the asset, empty until that panel area is first built;
    // the whole array is empty before Show and after Destroy.
    std::vector<std::optional<PreviewArea>> areas;
    // The panel areas on the strip, farthest toward negative x first, last added last.
    std::vector<int32_t> scenePreviewAreaIndex;
    std::vector<int32_t> randomList;  // the panel areas that may be added next
    // Every panel area index is in exactly one of the two lists (while shown).

    // Loads "LevelMap/ObjectDatas_SceneOne_Preview" (engine::ResourceError when missing or
    // malformed) and makes the root object.
    PreviewManager();
    // Takes FixedStep off the flow's hook if the strip is still scrolling.
    ~PreviewManager();
    PreviewManager(const PreviewManager&) = delete;
    PreviewManager& operator=(const PreviewManager&) = delete;

    // Builds panel area 1 at x offset -50 and starts the scrolling. Once per manager.
    void Show();
    // Builds panel area `areaIndex` with its cells at their authored x + `offsetPos` (world
    // units) and puts it at the end of the strip.
    void CreateArea(int32_t areaIndex, float offsetPos);
    // Moves the already built panel area `areaIndex` to x offset `offset` (world units) and
    // puts it at the end of the strip.
    void ChangeAreaPos(int32_t areaIndex, float offset);
    // One fixed step of scrolling: moves the strip, lets at most one panel area leave and one
    // join. Only the first build of a panel area allocates (and makes its nodes).
    void FixedStep();
    // Gives every node back to the ground manager's pool and stops the scrolling; a call
    // after the first (or without Show) does nothing.
    void Destroy();

private:
    // World x of the far-end cell of a built panel area.
    static float FarEndX(const PreviewArea& area);

    GameFlow* flow_ = nullptr;  // whose FixedUpdateAction runs FixedStep; set while shown
};

}  // namespace game
