/*
 * Animates the loading mask with two per-frame routines. ShowMask closes the mask, fades the text
 * in and calls its action; HideMask fades the text out, opens the mask and calls its own. Both
 * write the same radius and text alpha, so one should be started only after the other's action has
 * been called.
 */
#include "game/Scripts/UI/LoadingUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {
constexpr float kTextFadeSeconds = 0.5f;
}  // namespace

void LoadingUI::Deserialize(engine::PrefabReader& reader) {
    maskImage = reader.RequireComponent<engine::Image>("maskImage");
    loadingShowText = reader.RequireComponent<engine::Text>("loadingShowText");
}

void LoadingUI::RemapReferences(const engine::ObjectRemap& remap) {
    maskImage = remap(maskImage);
    loadingShowText = remap(loadingShowText);
}

void LoadingUI::Awake() {
    speed = 2;
    hideValue = 1;
    showValue = -1;
    SetRadius(-1);  // a run starts with the mask open
}

void LoadingUI::ShowMask(std::string loadingyText, std::function<void()> action) {
    // Hides what an earlier run left in the label while the mask is still closing.
    SetTextAlpha(0);
    StartRoutine(IEShowMask(std::move(loadingyText), std::move(action)));
}

void LoadingUI::HideMask(std::function<void()> action) {
    StartRoutine(IEHideMask(std::move(action)));
}

// The parameters are taken by value because the routine goes on over many frames, after the
// caller's arguments are gone.
engine::Routine LoadingUI::IEShowMask(std::string loadingyText, std::function<void()> action) {
    // Closing starts from 0, not from the open value: the first frame already shows a
    // small cover.
    float value = 0;
    do {
        value += engine::Time::DeltaTime() * speed;
        SetRadius(value);
        co_await engine::NextFrame{};
    } while (value < hideValue);
    // Removes the overshoot of the last step: with frames of 0.2 s the value runs 0.4, 0.8, 1.2
    // and is then set to 1.
    SetRadius(hideValue);
    // An emptied label also makes IEHideMask skip its text fade.
    if (loadingyText.empty()) {
        loadingShowText->SetText("");
        if (action) action();
        co_return;
    }
    loadingShowText->SetText(loadingyText);
    float tempTime = 0;
    do {
        tempTime += engine::Time::DeltaTime();
        SetTextAlpha(std::min(tempTime, kTextFadeSeconds) / kTextFadeSeconds);
        co_await engine::NextFrame{};
    } while (tempTime < kTextFadeSeconds);
    SetTextAlpha(1);
    if (action) action();
}

engine::Routine LoadingUI::IEHideMask(std::function<void()> action) {
    // The text stays in the label, faded out.
    if (!loadingShowText->text().empty()) {
        float tempTime = 0;
        do {
            tempTime += engine::Time::DeltaTime();
            // Falls from 1 to 0: after 0.125 s the alpha is 0.75. The min keeps a long frame from
            // taking it below 0.
            SetTextAlpha(1 - std::min(tempTime, kTextFadeSeconds) / kTextFadeSeconds);
            co_await engine::NextFrame{};
        } while (tempTime < kTextFadeSeconds);
        SetTextAlpha(0);
    }
    // Starts from the closed value whatever the current radius is, so calling this on an open mask
    // would first snap it shut.
    float value = hideValue;
    do {
        value -= engine::Time::DeltaTime() * speed;
        SetRadius(value);
        co_await engine::NextFrame{};
    } while (value > showValue);
    SetRadius(showValue);
    if (action) action();
}

void LoadingUI::SetRadius(float value) {
    // Kept next to the shader's value so that IsOpen needn't read the material; change "_Radius"
    // only through here.
    maskRadius_ = value;
    maskImage->material()->SetFloat("_Radius", value);
}

void LoadingUI::SetTextAlpha(float alpha) {
    loadingShowText->color = engine::Color(1, 1, 1, alpha);
}

ENGINE_REGISTER_COMPONENT(LoadingUI)

}  // namespace game
