#pragma once
// Graphic: the base of UI elements that draw (Image, Text). A graphic with
// `raycastTarget` set takes taps over its rectangle: the tap goes to the nearest pointer
// handler (Button, Joystick) on it or above it, and never on to the world.
//
// Prefab fields shared by every graphic: "color" (a colour, alpha included),
// "raycastTarget" (bool).
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class UiDrawList;
struct UiSpace;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Set by a Button on its target graphic for the pressed / disabled look; multiplies
    // `color` when drawn. Not a prefab field.
    Color stateTint = Color::White();

    // Appends this graphic's quads. `space` is its resolved space; `alpha` the product of
    // the canvas groups above it. Called only while live and only when drawing.
    virtual void Emit(UiDrawList& list, const UiSpace& space, float alpha) = 0;

protected:
    void ReadGraphicFields(PrefabReader& reader);
    Color DrawColor(float alpha) const {
        Color c = color * stateTint;
        c.a *= alpha;
        return c;
    }
};

}  // namespace engine
