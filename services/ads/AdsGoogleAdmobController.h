#pragma once
// The Admob wrapper: banner, interstitial and rewarded video of the Admob network, with the ad-unit ids
// of the settings. Its network's answers reach it on the main thread (the ad layer queues them).

#include <string>

#include "platform/ads/AdNetwork.h"
#include "services/ads/IAdsListener.h"

namespace HyperCasual::Ads {

class AdsGoogleAdmobController : public IAdsAdmob {
  public:
    // Initialises the network with "AdmobAppId_String".
    explicit AdsGoogleAdmobController(platform::ads::AdNetwork& network);

    void SetListener(IAdsListener* listener) { _listener = listener; }

    void InitTypeAds() override {}
    void OnLoadedBannerGoogleAdmob(int possition) override;
    void OnRequestAdInterstitialGoogleAdmob() override;
    void OnShowAdInterstitialGoogleAdmob() override;
    void OnRequestAdRewardedGoogleAdmob() override;
    void OnShowAdRewardedGoogleAdmob() override;
    void DestroyBanner();

    // Every request is made for this test device.
    static constexpr const char* kTestDevice = "SIMULATOR";

    // The network's answers, on the main thread.
    void HandleEvent(const platform::ads::AdEvent& event);

    bool watchEndVideo() const { return _watchEndVideo; }
    int bannerPosition() const { return _bannerPosition; }

  private:
    platform::ads::AdNetwork& network_;
    IAdsListener* _listener = nullptr;
    bool _watchEndVideo = false;
    int _bannerPosition = 1;
};

}  // namespace HyperCasual::Ads
