/*
 * Builds a full-screen test panel when it is first needed and then reuses it by switching the root
 * object on and off. Show fills in the placement and the starting count, and the owner passes
 * later values to SetSecondsLeft, as no timer runs here. Taps only call the two handlers from
 * construction, so the owner has to call Hide when the video ends or is closed.
 */
#include "engine/ads/TestVideoOverlay.h"

#include "engine/ads/TestAdWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
using Place = TestAdWidgets::Place;

const Color kPanel{0.06f, 0.06f, 0.09f, 1.0f};
const Color kBand{0.98f, 0.78f, 0.10f, 1.0f};
const Color kInk{0.08f, 0.08f, 0.08f, 1.0f};
const Color kPale{0.75f, 0.75f, 0.80f, 1.0f};
const Color kVideoCloseBack{1.0f, 1.0f, 1.0f, 0.22f};
}  // namespace

TestVideoOverlay::TestVideoOverlay(std::function<void()> onClick, std::function<void()> onClose)
    : onClick_(std::move(onClick)), onClose_(std::move(onClose)) {}

// The panel and close button call back through this, so they are destroyed with the overlay,
// unless the scene has already dropped them.
TestVideoOverlay::~TestVideoOverlay() {
    if (GameObject* root = root_.Get()) Destroy(root);
}

void TestVideoOverlay::Build() {
    // Laid out for a 720 x 1280 portrait screen; the canvas scales it to the real one.
    Canvas* canvas = TestAdWidgets::MakeCanvas("TestAdOverlay", kSortOrder, {720, 1280});
    Transform* root = canvas->transform();
    root_ = canvas->gameObject();

    Image* panel = TestAdWidgets::MakeImage(root, "Panel", TestAdWidgets::Fill(), kPanel);
    TestAdWidgets::MakeButton(panel)->onClick.Add([this] { onClick_(); });
    Transform* p = panel->transform();

    // Full width and 420 units high, centred 80 above the middle: it reaches from 130 below the
    // middle to 290 above it.
    Image* band = TestAdWidgets::MakeImage(
        p, "Band", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 80}, {0, 420}}, kBand);
    band->raycastTarget = false;  // the panel under it takes the tap
    TestAdWidgets::MakeText(band->transform(), "Title", TestAdWidgets::Fill(), "测试广告\nTEST AD",
                            110, kInk);

    // The top edge lies 150 below the middle, which leaves 20 units under the band. The width is
    // the panel's less 60, so 660 on a 720 wide layout.
    placementLabel_ = TestAdWidgets::MakeText(
        p, "Placement", {{0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, -150}, {-60, 160}}, "", 30, kPale,
        TextAnchor::UpperCenter);

    countdown_ =
        TestAdWidgets::MakeText(p, "Countdown", {{0, 1}, {0, 1}, {0, 1}, {32, -32}, {300, 100}}, "",
                                48, Color::White(), TextAnchor::MiddleLeft);

    Image* closeBack = TestAdWidgets::MakeImage(
        p, "Close", {{1, 1}, {1, 1}, {1, 1}, {-32, -32}, {100, 100}}, kVideoCloseBack);
    close_ = TestAdWidgets::MakeButton(closeBack);
    close_->onClick.Add([this] { onClose_(); });
    TestAdWidgets::MakeText(closeBack->transform(), "Label", TestAdWidgets::Fill(), "×", 80,
                            Color::White());
}

void TestVideoOverlay::Show(const std::string& placement, int secondsLeft) {
    if (!root_) Build();
    placementLabel_->SetText("本地测试广告，观看完毕可获得奖励\nlocal test video · placement " +
                             placement);
    // Forgets the last number so that the next call writes the label. Otherwise a rebuilt, still
    // empty label would stay blank when the new video starts at the number last shown.
    secondsShown_ = -1;
    SetSecondsLeft(secondsLeft);
    root_->SetActive(true);
}

void TestVideoOverlay::SetSecondsLeft(int secondsLeft) {
    // The label is missing before the first Show or after the scene dropped it; secondsShown_ then
    // keeps its value, because nothing was written.
    if (secondsLeft == secondsShown_ || !countdown_) return;
    secondsShown_ = secondsLeft;
    countdown_->SetText(std::to_string(secondsLeft) + " s");
}

// Does nothing if the overlay was never built or is already gone.
void TestVideoOverlay::Hide() {
    if (GameObject* root = root_.Get()) root->SetActive(false);
}

bool TestVideoOverlay::Visible() const {
    GameObject* root = root_.Get();
    return root && root->activeSelf();
}

GameObject* TestVideoOverlay::Root() const {
    return Visible() ? root_.Get() : nullptr;
}

Button* TestVideoOverlay::CloseButton() const {
    return Visible() ? close_.Get() : nullptr;
}

const Text* TestVideoOverlay::CountdownLabel() const {
    return Visible() ? countdown_.Get() : nullptr;
}

}  // namespace engine
