#pragma once
// The two sides of the Admob wrapper: what the ad layer asks of it, and what it reports back.

namespace HyperCasual::Ads {

class IAdsListener {
  public:
    virtual void OnWatchEndRewardedAds() = 0;
    virtual void OnRewardedAdsLoaded() = 0;
    virtual void HandleRewardBasedVideoClosed() = 0;
    virtual void OnGoogleAdmodBannerLoad() = 0;
    virtual void OnGoogleAdmodBannerLoadFail() = 0;

  protected:
    ~IAdsListener() = default;
};

class IAdsAdmob {
  public:
    virtual void InitTypeAds() = 0;
    // 1 at the bottom of the screen, 0 at the top.
    virtual void OnLoadedBannerGoogleAdmob(int possition) = 0;
    virtual void OnRequestAdInterstitialGoogleAdmob() = 0;
    virtual void OnShowAdInterstitialGoogleAdmob() = 0;
    virtual void OnRequestAdRewardedGoogleAdmob() = 0;
    virtual void OnShowAdRewardedGoogleAdmob() = 0;

  protected:
    ~IAdsAdmob() = default;
};

}  // namespace HyperCasual::Ads
