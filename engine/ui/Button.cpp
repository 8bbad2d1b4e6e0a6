/*
 * Follows one pointer from press to release and fires the click handlers if it is lifted over the
 * button. The state is the interactable flag and the id of the holding pointer; the methods that
 * change these at run time then call ApplyLook, which derives the tint from them.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Forgets a press in progress, so lifting that pointer later no longer matches and does not
    // click.
    if (!interactable) pressedBy_ = -1;
    ApplyLook();
}

void Button::SetTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep its pressed or disabled tint, since ApplyLook only
    // touches the current target.
    if (Graphic* old = target_.Get()) old->stateTint = Color::White();
    target_ = g;
    ApplyLook();
}

void Button::Click() {
    if (!interactable_ || !IsLive()) return;
    AnyClickAction.Invoke(this);
    onClick.Invoke();
}

void Button::ApplyLook() {
    Graphic* g = target_.Get();
    if (!g) return;
    if (!IsLive())
        g->stateTint = Color::White();
    else if (!interactable_)
        g->stateTint = disabledColor;
    else
        g->stateTint = IsPressed() ? pressedColor : normalColor;
}

void Button::OnPointerDown(int pointerId, Vector2) {
    // The first pointer owns the press; a second finger is ignored until that one is lifted.
    if (!interactable_ || IsPressed()) return;
    pressedBy_ = pointerId;
    ApplyLook();
}

void Button::OnPointerUp(int pointerId, Vector2 screenPosition, bool cancelled) {
    if (pointerId != pressedBy_) return;
    // The press ends before Click runs, so handlers see a button that is no longer pressed.
    pressedBy_ = -1;
    ApplyLook();
    if (cancelled) return;
    // Released over the button: over its rectangle, or over its target graphic's.
    UiSpace space;
    Affine2 inverse;
    bool inside = false;
    for (const GameObject* go : {gameObject(), target_ ? target_->gameObject() : nullptr}) {
        // The screen point is taken back into the element's local units, so scaled or rotated
        // elements are tested correctly. An element that does not resolve, or is squashed flat,
        // cannot be hit.
        if (!go || inside || !UiLayout::Resolve(*go, space) || !space.toScreen.Invert(inverse))
            continue;
        inside = space.rect.Contains(inverse.Apply(screenPosition));
    }
    if (inside) Click();
}

void Button::Deserialize(PrefabReader& r) {
    r.Read("interactable", interactable_);
    r.Read("normalColor", normalColor);
    r.Read("pressedColor", pressedColor);
    r.Read("disabledColor", disabledColor);
    if (GameObject* go = r.ReadObject("targetGraphic")) {
        Graphic* g = go->GetComponent<Graphic>();
        if (!g) r.Fail("\"targetGraphic\": object \"" + go->name() + "\" has no Image or Text");
        target_ = g;
    }
}

void Button::RemapReferences(const ObjectRemap& remap) {
    target_ = remap(target_);
}

void Button::OnActivated() {
    // The fallback applies only when neither the prefab nor SetTargetGraphic has chosen a graphic.
    if (!target_) target_ = gameObject()->GetComponent<Graphic>();
    ApplyLook();
}

void Button::OnDeactivated() {
    pressedBy_ = -1;
    ApplyLook();
}

ENGINE_REGISTER_COMPONENT(Button)

}  // namespace engine
