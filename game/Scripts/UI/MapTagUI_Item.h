#pragma once
// MapTagUI_Item: one tag of the map, a copy of the tag template under the screen. The
// template is a root with a Button, a RectTransform (anchored at the screen rectangle's
// pivot, so its anchored position is a local point of that rectangle) and an Animation
// holding "Item_out"; its first child holds the badge of an area to unlock by video
// (first) and the area's name label (second).
//
// Tapping an unlocked area's tag enters it at once; a locked area's tag plays a rewarded
// video first and enters only when the reward arrives (at most once per video; closing
// the video early leaves everything as it was). Main thread only; owned by its MapTagUI.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/LevelCreate/DataAsset/AreaData.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class MapTagUI;

class MapTagUI_Item {
public:
    MapTagUI* mapTagUI;
    engine::GameObject* GO;  // the tag; a child of the screen, dies with it
    int32_t areaIndex;
    const AreaData* areaData;  // in the scene data asset, which outlives the screen
    engine::Button* btn = nullptr;
    engine::Text* text = nullptr;
    engine::RectTransform* rectTrans = nullptr;
    engine::Animation* animation = nullptr;
    engine::GameObject* ADFrame = nullptr;

    // Finds the tag's parts, binds the button, names, places and shows or hides the tag.
    // `GO` must have the template's shape (engine::ResourceError otherwise).
    MapTagUI_Item(MapTagUI* mapTagUI, engine::GameObject* GO, int32_t areaIndex,
                  const AreaData& areaData);
    MapTagUI_Item(const MapTagUI_Item&) = delete;
    MapTagUI_Item& operator=(const MapTagUI_Item&) = delete;

    // `worldPos` as the main camera sees it now, in the local units of the screen's
    // rectangle (origin at its pivot). (0, 0) when there is no main camera.
    engine::Vector2 GetUIPos(engine::Vector3 worldPos) const;
    void BtnOnclick();
    void EnterGame();
    // Plays "Item_out" when the tag is visible; the clip's length (seconds) either way.
    float PlayHideAnim();

private:
    bool Unlocked() const;
};

}  // namespace game
