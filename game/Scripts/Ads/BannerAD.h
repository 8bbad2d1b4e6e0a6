#pragma once
// BannerAD: loads, shows, hides and re-shows the banner of its placement. Nothing in the
// game flow uses it; the handlers are subscribed to the SDK's banner events for the
// wrapper's lifetime (the SDK, an App module, must outlive it) and do nothing.
// Main thread only.
#include <string>

namespace engine {
class AdSdk;
}

namespace game {

class BannerAD {
public:
    std::string mPlacementId_native_all;

    BannerAD(engine::AdSdk& sdk, std::string placementId);
    ~BannerAD();
    BannerAD(const BannerAD&) = delete;
    BannerAD& operator=(const BannerAD&) = delete;

    // Asks for a banner as wide as the screen and 100 pixels high.
    void loadBannerAd();
    void ShowBanner();  // at the bottom of the screen
    void hideBannerAd();
    void reshowBannerAd();  // where it was last shown

    // SDK events, subscribed in this order.
    void onAdLoad(const std::string& placementId);
    void onAdLoadFail(const std::string& placementId, const std::string& error);
    void onAdImpress(const std::string& placementId);
    void onAdAutoRefresh(const std::string& placementId);
    void onAdAutoRefreshFail(const std::string& placementId, const std::string& error);
    void onAdClick(const std::string& placementId);
    void onAdCloseButtonTapped(const std::string& placementId);

private:
    engine::AdSdk& sdk_;
};

}  // namespace game
