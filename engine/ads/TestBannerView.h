#pragma once
// TestBannerView: the stand-in SDK's banner on screen — a strip of the requested size in
// screen pixels, centred at the bottom edge, marked "测试横幅 TEST BANNER", with a small
// close "×". It sits on its own canvas above the game's and below the test video. A tap on
// the strip is a click on the banner, a tap on the × a tap of its close button.
//
// Built in the current scene on first Show and kept, hidden, while the banner is hidden.
// Main thread only.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Button;
class GameObject;
class Image;

class TestBannerView {
public:
    static constexpr int kSortOrder = 29000;

    TestBannerView(std::function<void()> onClick, std::function<void()> onClose);
    ~TestBannerView();
    TestBannerView(const TestBannerView&) = delete;
    TestBannerView& operator=(const TestBannerView&) = delete;

    // `size`: screen pixels.
    void Show(const std::string& placement, Vector2 size);
    void Hide();

    bool Visible() const;
    // nullptr while hidden.
    Image* Strip() const;
    Button* CloseButton() const;

private:
    void Build();

    std::function<void()> onClick_, onClose_;
    Ref<GameObject> root_;
    Ref<Image> strip_;
    Ref<GameObject> label_;
    Ref<Button> close_;
};

}  // namespace engine
