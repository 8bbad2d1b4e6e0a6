/*
 * Builds the objects of the test ads in steps: a rectangle is an object with a RectTransform, and
 * an image or a label is such a rectangle with one more component. A button is different, as it is
 * added to the object of an image that already exists. Nothing is remembered between calls.
 */
#include "engine/ads/TestAdWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Canvas* TestAdWidgets::MakeCanvas(std::string name, int sortOrder, Vector2 reference) {
    GameObject* go = GameObject::Create(std::move(name));
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    canvas->referenceResolution = reference;
    canvas->match = 0.5f;
    return canvas;
}

GameObject* TestAdWidgets::MakeRect(Transform* parent, std::string name, const Place& place) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = place.anchorMin;
    rt->anchorMax = place.anchorMax;
    rt->pivot = place.pivot;
    rt->anchoredPosition = place.anchoredPosition;
    // With both anchors at one point this is the widget's size; with anchors apart it is added to
    // the span between them, so Fill's {0, 0} matches the parent exactly.
    rt->sizeDelta = place.sizeDelta;
    return go;
}

Image* TestAdWidgets::MakeImage(Transform* parent, std::string name, const Place& place,
                                Color color) {
    auto* image = MakeRect(parent, std::move(name), place)->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* TestAdWidgets::MakeText(Transform* parent, std::string name, const Place& place,
                              std::string_view text, int fontSize, Color color,
                              TextAnchor alignment) {
    auto* label = MakeRect(parent, std::move(name), place)->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->color = color;
    return label;
}

Button* TestAdWidgets::MakeButton(Image* image) {
    auto* button = image->gameObject()->AddComponent<Button>();
    // Copied once, so a later change of normalColor would make presses visible unless pressedColor
    // is set again.
    button->pressedColor = button->normalColor;
    return button;
}

}  // namespace engine
