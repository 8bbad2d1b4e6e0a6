#pragma once
// TestAdWidgets: the few widget builders the stand-in SDK's test ads are made of. Every
// object is created in the current scene; the callers keep Refs to what they need.
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;

class TestAdWidgets {
public:
    // Where a widget sits in its parent, as RectTransform's fields.
    struct Place {
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 anchoredPosition{0, 0};
        Vector2 sizeDelta{100, 100};
    };
    // Anchors stretched over the whole parent.
    static Place Fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

    // A root object with a canvas drawn at `sortOrder`, in canvas units of `reference`
    // (zero: screen pixels).
    static Canvas* MakeCanvas(std::string name, int sortOrder, Vector2 reference);
    static GameObject* MakeRect(Transform* parent, std::string name, const Place& place);
    static Image* MakeImage(Transform* parent, std::string name, const Place& place, Color color);
    static Text* MakeText(Transform* parent, std::string name, const Place& place,
                          std::string_view text, int fontSize, Color color,
                          TextAnchor alignment = TextAnchor::MiddleCenter);
    // A button on `image`'s object that keeps its look while pressed (a test ad has no
    // pressed state to show).
    static Button* MakeButton(Image* image);
};

}  // namespace engine
