/*
 * Passes the banner requests of one placement to the shared SDK. The constructor subscribes the
 * handlers and stores the placement id, which each request then hands on. The outcome of a load is
 * not recorded, so callers cannot ask this class whether a banner is ready.
 */
#include "game/Scripts/Ads/BannerAD.h"

#include "engine/ads/AdSdk.h"
#include "engine/platform/Input.h"

namespace game {

BannerAD::BannerAD(engine::AdSdk& sdk, std::string placementId) : sdk_(sdk) {
    engine::BannerEvents& e = sdk_.banner;
    e.loaded.Add(this, &BannerAD::onAdLoad);
    e.loadFailed.Add(this, &BannerAD::onAdLoadFail);
    e.impression.Add(this, &BannerAD::onAdImpress);
    e.autoRefreshed.Add(this, &BannerAD::onAdAutoRefresh);
    e.autoRefreshFailed.Add(this, &BannerAD::onAdAutoRefreshFail);
    e.clicked.Add(this, &BannerAD::onAdClick);
    e.closeButtonTapped.Add(this, &BannerAD::onAdCloseButtonTapped);
    mPlacementId_native_all = std::move(placementId);
}

BannerAD::~BannerAD() {
    engine::BannerEvents& e = sdk_.banner;
    // Each Add of the constructor has its Remove here, with the same object and method. A
    // subscription left behind would call into a destroyed wrapper, so a new event needs a line in
    // both places.
    e.loaded.Remove(this, &BannerAD::onAdLoad);
    e.loadFailed.Remove(this, &BannerAD::onAdLoadFail);
    e.impression.Remove(this, &BannerAD::onAdImpress);
    e.autoRefreshed.Remove(this, &BannerAD::onAdAutoRefresh);
    e.autoRefreshFailed.Remove(this, &BannerAD::onAdAutoRefreshFail);
    e.clicked.Remove(this, &BannerAD::onAdClick);
    e.closeButtonTapped.Remove(this, &BannerAD::onAdCloseButtonTapped);
}

void BannerAD::loadBannerAd() {
    // The cast drops a fraction, so the SDK gets whole numbers as text: a screen width of 1080
    // gives the size "1080x100" and the adaptive width "1080". The width is read afresh at each
    // load.
    const std::string width = std::to_string(static_cast<int>(engine::Input::ScreenSize().x));
    sdk_.LoadBanner(mPlacementId_native_all,
                    {{engine::AdSdk::kBannerSizeKey, width + "x100"},
                     {engine::AdSdk::kInlineAdaptiveWidthKey, width},
                     {engine::AdSdk::kInlineAdaptiveOrientationKey, sdk_.CurrentOrientation()}});
}

void BannerAD::ShowBanner() {
    sdk_.ShowBanner(mPlacementId_native_all, engine::BannerPosition::Bottom);
}

void BannerAD::hideBannerAd() {
    sdk_.HideBanner(mPlacementId_native_all);
}

void BannerAD::reshowBannerAd() {
    sdk_.ReshowBanner(mPlacementId_native_all);
}

void BannerAD::onAdLoad(const std::string&) {}
void BannerAD::onAdLoadFail(const std::string&, const std::string&) {}
void BannerAD::onAdImpress(const std::string&) {}
void BannerAD::onAdAutoRefresh(const std::string&) {}
void BannerAD::onAdAutoRefreshFail(const std::string&, const std::string&) {}
void BannerAD::onAdClick(const std::string&) {}
void BannerAD::onAdCloseButtonTapped(const std::string&) {}

}  // namespace game
