/*
 * Creates the banner's widgets on the first Show and afterwards only switches the root object on
 * and off. Each Show sets the strip's size and the label again, since both depend on its
 * arguments. Taps go to the two handlers given at construction; nothing here hides the banner in
 * answer to one.
 */
#include "engine/ads/TestBannerView.h"

#include <algorithm>

#include "engine/ads/TestAdWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
const Color kStrip{0.10f, 0.45f, 0.85f, 1.0f};
const Color kBannerCloseBack{0.0f, 0.0f, 0.0f, 0.35f};
}  // namespace

TestBannerView::TestBannerView(std::function<void()> onClick, std::function<void()> onClose)
    : onClick_(std::move(onClick)), onClose_(std::move(onClose)) {}

// The button handlers capture this, so the widgets must not outlive the view. The root may already
// be gone with its scene, hence the check.
TestBannerView::~TestBannerView() {
    if (GameObject* root = root_.Get()) Destroy(root);
}

void TestBannerView::Build() {
    // Screen pixels: the banner's size is asked for in pixels.
    Canvas* canvas = TestAdWidgets::MakeCanvas("TestBanner", kSortOrder, {0, 0});
    root_ = canvas->gameObject();
    // Anchors and pivot share the bottom centre, so the strip grows upwards and evenly to both
    // sides. Its size stays zero until Show sets it.
    strip_ = TestAdWidgets::MakeImage(canvas->transform(), "Strip",
                                      {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 0}}, kStrip);
    TestAdWidgets::MakeButton(strip_.Get())->onClick.Add([this] { onClick_(); });
    Transform* s = strip_->transform();
    label_ = TestAdWidgets::MakeText(s, "Label", TestAdWidgets::Fill(), "", 30, Color::White())
                 ->gameObject();
    // Pinned by its own top right corner to the strip's, so the 36 x 36 square stays there
    // whatever size Show gives the strip.
    Image* closeBack = TestAdWidgets::MakeImage(
        s, "Close", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {36, 36}}, kBannerCloseBack);
    close_ = TestAdWidgets::MakeButton(closeBack);
    close_->onClick.Add([this] { onClose_(); });
    TestAdWidgets::MakeText(closeBack->transform(), "Label", TestAdWidgets::Fill(), "×", 30,
                            Color::White());
}

void TestBannerView::Show(const std::string& placement, Vector2 size) {
    if (!root_) Build();
    strip_->gameObject()->GetComponent<RectTransform>()->sizeDelta = size;
    // The label fits the strip's height (a few pixels of margin).
    auto* label = label_->GetComponent<Text>();
    // A strip 50 pixels high gets size 15; one of 20 would get 6 and is raised to the minimum of
    // 10.
    label->SetFontSize(std::max(10, static_cast<int>(size.y * 0.3f)));
    label->SetText("测试横幅 TEST BANNER  " + placement);
    root_->SetActive(true);
}

void TestBannerView::Hide() {
    if (GameObject* root = root_.Get()) root->SetActive(false);
}

bool TestBannerView::Visible() const {
    GameObject* root = root_.Get();
    return root && root->activeSelf();
}

// The Ref stays set while the banner is hidden, so visibility has to be tested as well.
Image* TestBannerView::Strip() const {
    return Visible() ? strip_.Get() : nullptr;
}

Button* TestBannerView::CloseButton() const {
    return Visible() ? close_.Get() : nullptr;
}

}  // namespace engine
