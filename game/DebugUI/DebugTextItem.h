#pragma once
// DebugTextItem: one line of the debug overlay, a copy of the line template "MyDebugUIText"
// under the overlay's content. Shown lines are active; hidden ones wait inactive for reuse.
// Owned by its DebugUI, which outlives the line's object only while the scene stands.
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DebugTextItem {
public:
    engine::Text* text = nullptr;        // the text label on the line's root
    engine::Ref<engine::GameObject> go;  // the line's object

    // `go` must carry a text label on its root (engine::ResourceError otherwise).
    DebugTextItem(const std::string& debugInfo, engine::GameObject* go);

    // Shows the line with `str`.
    void SetText(const std::string& str);
    // Hides the line.
    void Dispose();
};

}  // namespace game
