#pragma once
// MapTagUI: the map of the town's play areas (type name "MapTagUI", screen "UI/MapTagUI" on
// canvasTwo, shown by the game state once the town is loaded and the clouds have settled).
// When created it puts one tag per area of the scene data at the screen position of the
// area's start point, as the main camera sees it at that moment (tags do not follow later
// camera moves), and shows the player's coins. Which tags are visible, and which carry the
// badge of an area still to unlock by a rewarded video, is decided then and not revisited.
//
// Choosing an area (MapTagUI_Item::EnterGame) closes the screen: the visible tags play
// "Item_out", the screen plays "out" and destroys itself when that clip has played.
// Only the first choice is taken: a second tap while the chosen area's ground is refined
// would start a second entry (two HUDs, the area's objects loaded twice).
//
// Prefab fields: "itemTemplate" (object path of the inactive tag template, see
// MapTagUI_Item), "coinText" (object path of a Text). The screen's own Animation holds the
// clip "out". Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "game/Scripts/UI/MapTagUI_Item.h"
#include "game/Scripts/UI/UIBase.h"

namespace engine {
class Animation;
class AnimationClip;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The scene-set fields of the screen (Deserialize reads them, a copy takes them whole).
struct MapTagUIFields {
    engine::GameObject* itemTemplate = nullptr;  // scene; copied once per area
    engine::Text* coinText = nullptr;            // scene
};

class MapTagUI : public engine::ComponentOf<MapTagUI, UIBase>, public MapTagUIFields {
public:
    static constexpr const char* kTypeName = "MapTagUI";

    engine::RectTransform* rectTrans = nullptr;  // the screen's own; tag positions are in it
    // One per area of the scene data, by area index.
    std::vector<std::unique_ptr<MapTagUI_Item>> mapTagUI_Items;
    engine::Animation* anim = nullptr;               // the screen's own
    const engine::AnimationClip* outClip = nullptr;  // its clip "out"; shared, immutable

    MapTagUI() = default;
    // A copy is a template: it has the fields of the prefab, no tags of its own.
    MapTagUI(const MapTagUI& other)
        : engine::ComponentOf<MapTagUI, UIBase>(other), MapTagUIFields(other) {}

    void Deserialize(engine::PrefabReader& reader) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;
    void Awake() override;

    // Closes the screen: the tags' closing animations, then "out", then the screen goes.
    void HideItem();
    // Waits `time` seconds, then destroys the screen's object.
    engine::Routine DestoryIE(float time);

    // Set by the first entry into an area; taps on tags after it are ignored.
    bool entering = false;
};

}  // namespace game
