#pragma once
// Joystick: an on-screen stick over its own rectangle (the touch area). Press anywhere in
// the area: the background (if `dynamic`) jumps there and the knob follows the finger;
// Horizontal() / Vertical() are the knob's offset over `radius`, each in [-1, 1], the
// vector's length clamped to 1. Lifting the finger returns both to 0 and the stick home.
// With no finger on it and `keyboard` set, the arrow keys and W A S D give the same
// values (a diagonal has length 1).
//
// The values are updated at the start of each frame, before fixed steps and Update.
//
// Prefab fields: "background" and "handle" (object paths: the ring, a child of the
// joystick's object, and the knob, a child of the ring), "radius" (knob travel in the
// ring's local units; 0: half the ring's width), "dynamic" (default true), "keyboard"
// (default true). The area catches taps with or without an Image of its own.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {

class Joystick final : public ComponentOf<Joystick>, public UiPointerHandler {
public:
    static constexpr const char* kTypeName = "Joystick";

    float radius = 0;
    bool dynamic = true;
    bool keyboard = true;

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    Vector2 Direction() const { return value_; }
    bool IsPressed() const { return pointerId_ >= 0; }

    RectTransform* background() const { return background_.Get(); }
    RectTransform* handle() const { return handle_.Get(); }
    // The knob travel actually used (resolves `radius` 0).
    float EffectiveRadius() const;

    // Engine side: once a frame, the keyboard's turn when no finger holds the stick.
    void UpdateFromKeyboard();

    void OnPointerDown(int pointerId, Vector2 screenPosition) override;
    void OnPointerDrag(int pointerId, Vector2 screenPosition) override;
    void OnPointerUp(int pointerId, Vector2 screenPosition, bool cancelled) override;

    void Deserialize(PrefabReader& reader) override;
    void RemapReferences(const ObjectRemap& remap) override;

    static const std::vector<Joystick*>& Live() { return live_; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void SetValue(Vector2 v);
    void Release();

    Ref<RectTransform> background_, handle_;
    Vector2 value_;
    int pointerId_ = -1;
    Vector2 pressPosition_;  // screen pixels
    Vector2 backgroundHome_, handleHome_;
    static inline std::vector<Joystick*> live_;
};

}  // namespace engine
