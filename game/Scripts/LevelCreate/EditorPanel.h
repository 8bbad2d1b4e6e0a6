#pragma once
// EditorPanel: the panel of one ground cell in the level editor (type name "EditorPanel"):
// a flat square that shows its atlas tile as the cell will look in the game, through the
// same five shader values a ground cell sets ("_OffsetX", "_OffsetY", "_Count", "_Sin",
// "_Cos"), and a label with the area number.
//
// When created it applies its fields (UVOffsetChange, then ChangeText); after editing the
// fields, call them again. A panel without a mesh renderer warns and shows nothing; one
// without a text label among its children shows no number, silently.
//
// Prefab fields: "count", "uvOffset", "rotate", "layer", "firstPlayAreaIndex",
// "firstPlayAreaIndex_cloudMask" (all optional). Main thread only.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2Int.h"

namespace engine {
class MeshRenderer;
class Text;
}  // namespace engine

namespace game {

// The scene-set fields of a panel (Deserialize reads them, a copy takes them whole).
struct EditorPanelFields {
    int32_t count = 128;                       // pixels per atlas tile
    engine::Vector2Int uvOffset;               // atlas tile, in tiles (LevelMapData::uvOffset)
    int32_t rotate = 0;                        // quarter turns (LevelMapData::rotate)
    int32_t layer = 6;                         // refinement depth (LevelMapData::layer)
    int32_t firstPlayAreaIndex = 0;            // 0: no area; k: area k - 1
    int32_t firstPlayAreaIndex_cloudMask = 0;  // the number the label shows
};

class EditorPanel : public engine::BehaviourOf<EditorPanel>, public EditorPanelFields {
public:
    static constexpr const char* kTypeName = "EditorPanel";

    engine::MeshRenderer* rendererP = nullptr;  // found on first use when not set
    engine::Text* text = nullptr;               // found on first use when not set

    EditorPanel() = default;
    // Copies (prefab instancing) take the fields; the found references are found again.
    EditorPanel(const EditorPanel& other)
        : engine::BehaviourOf<EditorPanel>(other), EditorPanelFields(other) {}

    void Deserialize(engine::PrefabReader& reader) override;
    void Awake() override;

    // Writes the tile and the rotation into the renderer's property block.
    void UVOffsetChange();
    // Shows firstPlayAreaIndex_cloudMask on the label.
    void ChangeText();
};

}  // namespace game
