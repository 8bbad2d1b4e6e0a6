#pragma once
// Button: calls its tap handlers when a pointer that went down on it is lifted over it
// (a press dragged off the button and released elsewhere does nothing). While pressed its
// target graphic is tinted with `pressedColor`; a button that is not interactable shows
// `disabledColor`, still swallows taps, and calls nothing.
//
//   button->onClick.Add([] { ... });   // handlers run on the main thread, at frame start
//
// Prefab fields: "interactable" (default true), "targetGraphic" (object path; default the
// Image or Text on the button's own object), "normalColor", "pressedColor",
// "disabledColor".
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {

class Button final : public ComponentOf<Button>, public UiPointerHandler {
public:
    static constexpr const char* kTypeName = "Button";

    Hook<> onClick;
    // Every click of every button, just before its own handlers (the game's tap sound).
    static inline Hook<Button*> AnyClickAction;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return pressedBy_ >= 0; }
    Graphic* targetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* g);

    // Runs the handlers as a tap would.
    void Click();

    void OnPointerDown(int pointerId, Vector2 screenPosition) override;
    void OnPointerUp(int pointerId, Vector2 screenPosition, bool cancelled) override;

    void Deserialize(PrefabReader& reader) override;
    void RemapReferences(const ObjectRemap& remap) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void ApplyLook();

    Ref<Graphic> target_;
    bool interactable_ = true;
    int pressedBy_ = -1;  // pointer id holding the button down
};

}  // namespace engine
