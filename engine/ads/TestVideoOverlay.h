#pragma once
// TestVideoOverlay: what the stand-in SDK shows while a rewarded video "plays" — a dark
// panel over the whole screen, marked "测试广告 TEST AD", with the placement id, the seconds
// left and a close "×" button, on its own canvas above every game canvas. The panel takes
// every tap on the screen (a tap on it is a click on the ad; the × closes it), so the game
// underneath hears none while the overlay is up.
//
// Built in the current scene on first Show and kept, hidden, between videos; rebuilt if the
// scene dropped it. Works headless (layout and taps; nothing is drawn). Main thread only.
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Button;
class GameObject;
class Text;

class TestVideoOverlay {
public:
    // Above every game canvas and above the test banner.
    static constexpr int kSortOrder = 30000;

    // Handlers of the two buttons: the panel (a click on the ad) and the close button.
    TestVideoOverlay(std::function<void()> onClick, std::function<void()> onClose);
    ~TestVideoOverlay();
    TestVideoOverlay(const TestVideoOverlay&) = delete;
    TestVideoOverlay& operator=(const TestVideoOverlay&) = delete;

    void Show(const std::string& placement, int secondsLeft);
    // Updates the countdown label (whole seconds; a no-op while the value is unchanged).
    void SetSecondsLeft(int secondsLeft);
    void Hide();

    bool Visible() const;
    // nullptr while hidden.
    GameObject* Root() const;
    Button* CloseButton() const;
    const Text* CountdownLabel() const;

private:
    void Build();

    std::function<void()> onClick_, onClose_;
    Ref<GameObject> root_;
    Ref<Text> placementLabel_;
    Ref<Text> countdown_;
    Ref<Button> close_;
    int secondsShown_ = -1;
};

}  // namespace engine
