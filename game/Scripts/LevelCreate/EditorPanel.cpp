/*
 * Pushes a panel's authored fields to what the editor displays: tile offset and rotation go into
 * the renderer's property block, the cloud-mask number into a label. Both references are looked up
 * when first needed and then kept.
 */
#include "game/Scripts/LevelCreate/EditorPanel.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// (sin, cos) of 0 to 3 quarter turns.
constexpr int32_t kQuarterSin[4] = {0, 1, 0, -1};
constexpr int32_t kQuarterCos[4] = {1, 0, -1, 0};
}  // namespace

void EditorPanel::Deserialize(engine::PrefabReader& reader) {
    reader.Read("count", count);
    reader.Read("uvOffset", uvOffset);
    reader.Read("rotate", rotate);
    reader.Read("layer", layer);
    reader.Read("firstPlayAreaIndex", firstPlayAreaIndex);
    reader.Read("firstPlayAreaIndex_cloudMask", firstPlayAreaIndex_cloudMask);
}

void EditorPanel::Awake() {
    UVOffsetChange();
    ChangeText();
}

void EditorPanel::UVOffsetChange() {
    if (!rendererP) rendererP = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!rendererP) {
        engine::Debug::LogWarning("EditorPanel " + gameObject()->name() +
                                  ": no mesh renderer to show the tile on");
        return;
    }
    engine::MaterialPropertyBlock block;
    // Starts from the renderer's current block, so properties set elsewhere survive the write
    // back.
    rendererP->GetPropertyBlock(block);
    // Tiles become pixels: with count 128, uvOffset.x 3 gives 384.
    block.SetFloat("_OffsetX", static_cast<float>(count * uvOffset.x));
    block.SetFloat("_OffsetY", static_cast<float>(uvOffset.y * count));
    block.SetFloat("_Count", static_cast<float>(count));
    // Brings negative turns into 0..3, since % keeps the sign: -1 becomes 3, giving sin -1 and cos
    // 0.
    const int32_t quarter = ((rotate % 4) + 4) % 4;
    block.SetInt("_Sin", kQuarterSin[quarter]);
    block.SetInt("_Cos", kQuarterCos[quarter]);
    rendererP->SetPropertyBlock(block);
}

void EditorPanel::ChangeText() {
    // Searches child by child and stops at the first label found; a text on the panel's own object
    // is not considered.
    if (!text)
        for (engine::Transform* child : gameObject()->transform()->children())
            if ((text = child->gameObject()->GetComponentInChildren<engine::Text>(true))) break;
    if (text) text->SetText(std::to_string(firstPlayAreaIndex_cloudMask));
}

ENGINE_REGISTER_COMPONENT(EditorPanel)

}  // namespace game
