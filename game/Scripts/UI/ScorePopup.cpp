/*
 * Works out the popup's look from its age alone: Begin resets the age, Update advances it, and
 * both call Apply, which recomputes position, scale and alpha from scratch.
 */
#include "game/Scripts/UI/ScorePopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void ScorePopup::Begin(engine::Vector2 anchoredPosition, const std::string& text) {
    for (engine::Text* label : gameObject()->GetComponentsInChildren<engine::Text>())
        label->SetText(text);
    start_ = anchoredPosition;
    age = 0;
    Apply();
}

void ScorePopup::Update() {
    age += engine::Time::DeltaTime();
    Apply();
    if (age >= lifetime) engine::Destroy(gameObject());
}

void ScorePopup::Apply() {
    const float t = std::min(age / lifetime, 1.0f);
    // Fast at first, then slowing: halfway through, t = 0.5 gives 0.75, so a rise of 150 has
    // already covered 112.5 units.
    const float eased = 1 - (1 - t) * (1 - t);
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = start_ + engine::Vector2(0, rise * eased);
    // A quick pop to 115% and back to full size in the first 0.15 s.
    const float p = std::min(age / 0.15f, 1.0f);
    // The scale goes from 0.6 to its peak of 1.15 at p = 0.6 (0.09 s), then falls to 1 at p = 1.
    const float scale = p < 0.6f ? 0.6f + p / 0.6f * 0.55f : 1.15f - (p - 0.6f) / 0.4f * 0.15f;
    transform()->SetLocalScale(engine::Vector3(scale, scale, 1));
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>())
        group->alpha = std::clamp((lifetime - age) / fadeSeconds, 0.0f, 1.0f);
}

ENGINE_REGISTER_COMPONENT(ScorePopup)

}  // namespace game
