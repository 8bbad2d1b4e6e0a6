/*
 * Turns one pointer's drag, or the held keys, into a vector of length at most 1 and moves the knob
 * to match. Both sources end in SetValue, and pointerId_ decides between them: while a finger
 * holds the stick, the keyboard is ignored. OnActivated records the home positions that SetValue
 * and Release build on, so it has to run before either of them moves anything.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/UiLayout.h"

namespace engine {

// The 100 covers a missing ring or one without width, so the result stays positive and
// OnPointerDrag can divide by it.
float Joystick::EffectiveRadius() const {
    if (radius > 0) return radius;
    if (RectTransform* bg = background_.Get()) {
        float w = bg->rect().width() * 0.5f;
        if (w > 0) return w;
    }
    return 100.0f;
}

void Joystick::SetValue(Vector2 v) {
    value_ = Vector2::ClampMagnitude(v, 1.0f);
    // The offset starts from the knob's home, not its current place, so repeated calls do not
    // drift: value (0.5, 0) with radius 80 puts it 40 units right of home.
    if (RectTransform* h = handle_.Get())
        h->anchoredPosition = handleHome_ + value_ * EffectiveRadius();
}

void Joystick::Release() {
    pointerId_ = -1;
    SetValue({0, 0});
    if (RectTransform* bg = background_.Get(); bg && dynamic)
        bg->anchoredPosition = backgroundHome_;
}

void Joystick::UpdateFromKeyboard() {
    if (!keyboard || IsPressed()) return;
    auto axis = [](Key plus1, Key plus2, Key minus1, Key minus2) {
        return (Input::GetKey(plus1) || Input::GetKey(plus2) ? 1.0f : 0.0f) -
               (Input::GetKey(minus1) || Input::GetKey(minus2) ? 1.0f : 0.0f);
    };
    Vector2 v{axis(Key::Right, Key::D, Key::Left, Key::A),
              axis(Key::Up, Key::W, Key::Down, Key::S)};
    // Up and right together give (1, 1), squared length 2, which becomes about (0.71, 0.71);
    // opposite keys cancel to 0.
    SetValue(v.SqrMagnitude() > 1.0f ? v.Normalized() : v);
}

void Joystick::OnPointerDown(int pointerId, Vector2 screenPosition) {
    if (IsPressed()) return;  // one finger steers
    pointerId_ = pointerId;
    pressPosition_ = screenPosition;
    RectTransform* bg = background_.Get();
    if (bg && dynamic) {
        // Put the ring's pivot under the finger, in the ring's parent's units.
        const Transform* parent = bg->transform()->parent();
        UiSpace ps;
        Affine2 inverse;
        // Solves PivotPositionIn for anchoredPosition: the wanted pivot position minus the anchor
        // reference. If the parent does not resolve, the ring stays put and the press still
        // counts.
        if (parent && UiLayout::Resolve(*parent->gameObject(), ps) && ps.toScreen.Invert(inverse))
            bg->anchoredPosition = inverse.Apply(screenPosition) - bg->AnchorReference(ps.rect);
    }
    SetValue({0, 0});
}

void Joystick::OnPointerDrag(int pointerId, Vector2 screenPosition) {
    if (pointerId != pointerId_) return;
    // The finger's offset from where it went down, in the knob's parent units (the ring's).
    UiSpace space;
    Affine2 inverse;
    const GameObject* frame = background_ ? background_->gameObject() : gameObject();
    if (!UiLayout::Resolve(*frame, space) || !space.toScreen.Invert(inverse)) return;
    // With radius 100, a pull of 50 units gives 0.5, and one of 150 is clamped to 1 by SetValue.
    SetValue(inverse.ApplyVector(screenPosition - pressPosition_) / EffectiveRadius());
}

void Joystick::OnPointerUp(int pointerId, Vector2, bool) {
    if (pointerId == pointerId_) Release();
}

void Joystick::Deserialize(PrefabReader& r) {
    r.Read("radius", radius);
    r.Read("dynamic", dynamic);
    r.Read("keyboard", keyboard);
    background_ = r.ReadComponent<RectTransform>("background");
    handle_ = r.ReadComponent<RectTransform>("handle");
}

void Joystick::RemapReferences(const ObjectRemap& remap) {
    background_ = remap(background_);
    handle_ = remap(handle_);
}

void Joystick::OnActivated() {
    if (RectTransform* bg = background_.Get()) backgroundHome_ = bg->anchoredPosition;
    if (RectTransform* h = handle_.Get()) handleHome_ = h->anchoredPosition;
    live_.push_back(this);
}

void Joystick::OnDeactivated() {
    // live_ holds raw pointers, so the entry must go when the stick is deactivated; Release then
    // drops a finger still held.
    std::erase(live_, this);
    Release();
}

ENGINE_REGISTER_COMPONENT(Joystick)

}  // namespace engine
