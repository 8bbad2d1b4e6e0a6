#pragma once
// LoadingUI: the full-screen loading mask (type name "LoadingUI"). It stands in the main
// scene for the whole run, on a canvas above every screen ShowUI makes, and is reached as
// GameFrameWork::instance->uiManager->loadingUI.
//
// The mask image's shader reads "_Radius": -1 draws nothing (open), 1 covers the screen
// (closed). ShowMask closes it at `speed` per second (0 -> 1: 0.5 s), then fades the text in
// (0.5 s); HideMask fades a shown text out (0.5 s), then opens it (1 -> -1: 1 s). Each
// step runs once per frame with the frame's time, so the durations round up to whole
// frames, and the end value is set exactly before the completion action runs. Both routines
// always run to their end; nothing stops one early. The mask lets taps through.
//
// Prefab fields: "maskImage" (object path of the mask's Image), "loadingShowText" (object
// path of the label). Main thread only.
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "game/Scripts/UI/UIBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadingUI : public engine::ComponentOf<LoadingUI, UIBase> {
public:
    static constexpr const char* kTypeName = "LoadingUI";

    engine::Image* maskImage = nullptr;       // scene; a child of this screen
    float hideValue = 1;                      // "_Radius" of the closed mask
    float showValue = -1;                     // "_Radius" of the open mask
    float speed = 2;                          // "_Radius" units per second
    engine::Text* loadingShowText = nullptr;  // scene; drawn white, only its alpha changes

    // The mask's current "_Radius"; open when it is at or below showValue.
    float maskRadius() const { return maskRadius_; }
    bool IsOpen() const { return maskRadius_ <= showValue; }

    void Deserialize(engine::PrefabReader& reader) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;
    void Awake() override;

    // Closes the mask, shows `loadingyText` (none when empty), then calls `action` once
    // (if set).
    void ShowMask(std::string loadingyText, std::function<void()> action);
    // Fades the label's text out if it has one, opens the mask, then calls `action` once.
    void HideMask(std::function<void()> action);
    engine::Routine IEShowMask(std::string loadingyText, std::function<void()> action);
    engine::Routine IEHideMask(std::function<void()> action);

private:
    void SetRadius(float value);
    void SetTextAlpha(float alpha);

    float maskRadius_ = -1;
};

}  // namespace game
