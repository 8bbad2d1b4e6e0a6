/*
 * Builds the map screen in Awake, with one tag per area, and closes it in HideItem. The tags place
 * themselves and handle their own taps; the chosen one calls back into HideItem, which starts the
 * closing clips and the routine that destroys the screen.
 */
#include "game/Scripts/UI/MapTagUI.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceError.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"

namespace game {

void MapTagUI::Deserialize(engine::PrefabReader& reader) {
    itemTemplate = reader.ReadObject("itemTemplate");
    coinText = reader.ReadComponent<engine::Text>("coinText");
    if (!itemTemplate) reader.Fail("missing field \"itemTemplate\"");
    if (!coinText) reader.Fail("missing field \"coinText\"");
}

void MapTagUI::RemapReferences(const engine::ObjectRemap& remap) {
    itemTemplate = remap(itemTemplate);
    coinText = remap(coinText);
}

void MapTagUI::Awake() {
    // Must be set before the loop: the constructor of each tag calls GetUIPos, which needs this
    // rectangle to convert its position.
    rectTrans = gameObject()->GetComponent<engine::RectTransform>();
    const GameFrameWork& framework = *GameFrameWork::instance;
    const std::vector<AreaData>& areas = framework.gameFlow->sceneDataSO->sceneData.areasData;
    mapTagUI_Items.clear();
    mapTagUI_Items.reserve(areas.size());
    for (size_t i = 0; i < areas.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(itemTemplate, transform());
        // Held by pointer so that an item's address stays the same: its constructor binds the
        // button to that address.
        mapTagUI_Items.push_back(
            std::make_unique<MapTagUI_Item>(this, copy, static_cast<int32_t>(i), areas[i]));
    }
    coinText->SetText(std::to_string(framework.archiveManager->GetCoinCount()));
    anim = gameObject()->GetComponent<engine::Animation>();
    outClip = anim ? anim->GetClip("out") : nullptr;
    // Checked once here, so that HideItem can use anim and outClip without a test.
    if (!outClip)
        throw engine::ResourceError("UI/MapTagUI",
                                    "the screen has no Animation with a clip \"out\"");
}

void MapTagUI::HideItem() {
    for (const auto& item : mapTagUI_Items) item->PlayHideAnim();
    anim->Play("out");
    // The wait follows the screen's own clip; the lengths PlayHideAnim returns are not used, so a
    // longer "Item_out" would be cut off.
    StartRoutine(DestoryIE(outClip->length()));
}

engine::Routine MapTagUI::DestoryIE(float time) {
    co_await engine::Seconds{time};
    engine::Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(MapTagUI)

}  // namespace game
