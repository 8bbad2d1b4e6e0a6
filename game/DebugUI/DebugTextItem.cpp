/*
 * Ties one line's object to its text label, and shows or hides the line by switching that object
 * on or off.
 */
#include "game/DebugUI/DebugTextItem.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceError.h"
#include "engine/ui/Text.h"

namespace game {

DebugTextItem::DebugTextItem(const std::string& debugInfo, engine::GameObject* go) : go(go) {
    text = go->GetComponent<engine::Text>();
    if (!text)
        throw engine::ResourceError("MyDebugUIText",
                                    "the line template has no text label on its root");
    SetText(debugInfo);
}

void DebugTextItem::SetText(const std::string& str) {
    // `text` is a plain pointer, so it is used only after the Ref has yielded an object.
    engine::GameObject* g = go.Get();
    if (!g) return;  // the scene is going
    g->SetActive(true);
    text->SetText(str);
}

void DebugTextItem::Dispose() {
    if (engine::GameObject* g = go.Get()) g->SetActive(false);
}

}  // namespace game
