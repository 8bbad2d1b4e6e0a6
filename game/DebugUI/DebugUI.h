#pragma once
// DebugUI: the on-screen debug overlay (type name "DebugUI", the screen "UI/DebugUI" in the
// main scene): a list of debug lines, a frames-per-second counter, and buttons that hide or
// show the panel, clear the lines, quit, and jump a running turn into stage two.
//
// The game calls Init(false) at start-up, which switches the overlay off for the run;
// sinkhole --debug makes it call Init(true) instead. Set-up happens once; an overlay set up
// after another is destroyed and goes no further.
//
// Lines are copies of the template "MyDebugUIText" (a text label on its root) under
// `contentGO`. Cleared lines are hidden and reused, oldest first, in their place among the
// content's children. At most kMaxLines are shown: past that the oldest shown line is
// reused for the newest and moves to the end. The newest line stands at the bottom of the
// content; lines that no longer fit above it are collapsed (scaled to nothing), not hidden.
//
// Prefab fields (object paths): "hideBtn", "clearBtn", "exitBtn", "toTwoStateBtn" (buttons;
// hideBtn with a text label among its children), "BG", "contentGO" (with a RectTransform),
// "frame" (a text label). Main thread only.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/DebugUI/DebugTextItem.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The scene-set fields of the overlay (Deserialize reads them, a copy takes them whole).
struct DebugUIFields {
    engine::Button* hideBtn = nullptr;
    engine::Button* clearBtn = nullptr;
    engine::GameObject* BG = nullptr;
    engine::GameObject* contentGO = nullptr;
    engine::Button* exitBtn = nullptr;
    engine::Button* toTwoStateBtn = nullptr;
    engine::Text* frame = nullptr;
};

class DebugUI : public engine::BehaviourOf<DebugUI>, public DebugUIFields {
public:
    static constexpr const char* kTypeName = "DebugUI";
    static constexpr size_t kMaxLines = 200;
    static constexpr float kLineHeight = 30;  // canvas units per line

    bool isInit = false;
    engine::Text* hideBtnText = nullptr;
    std::deque<DebugTextItem> textItemsQueue_Used;  // shown, oldest first
    std::deque<DebugTextItem> textItemsQueue_Idle;  // hidden, oldest first
    // The overlay that was set up first.
    static inline DebugUI* debugUIInstance = nullptr;
    engine::GameObject* DebugTextItemTemplate = nullptr;
    float time = 0;          // seconds toward the next counter update
    int32_t frameCount = 0;  // frames since the last update

    DebugUI() = default;
    // Copies (prefab instancing) take the scene-set fields only.
    DebugUI(const DebugUI& other) : engine::BehaviourOf<DebugUI>(other), DebugUIFields(other) {}

    void Deserialize(engine::PrefabReader& reader) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

    // false: the overlay's object goes inactive and stays un-set-up.
    void Init(bool enable);
    // Adds the line "DenbgInfo：" + info; nothing unless the overlay was set up.
    void SendDebugInfo(const std::string& info);
    void Update() override;
    void OnDestroy() override;

    // The tap handlers.
    void ToggleBG();
    void ClearLines();
    static void Quit();
    static void ToStageTwo();

private:
    // Places the shown lines, newest at the bottom of the content.
    void LayOutLines();
};

}  // namespace game
