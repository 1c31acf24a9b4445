#pragma once
// The FAN network's ad objects, as its SDK hands them out: a banner view, an interstitial and a rewarded
// video, each made for one placement, loaded, shown once and disposed. Their callbacks run on the main
// thread (the ad layer queues the network's answers).

#include <functional>
#include <string>

#include "platform/ads/AdNetwork.h"

namespace HyperCasual::Ads {

class FanAd {
  public:
    using Action = std::function<void()>;
    using ErrorAction = std::function<void(const std::string& error)>;

    FanAd(platform::ads::AdNetwork& network, platform::ads::AdFormat format, std::string placementId)
        : network_(network), format_(format), placementId_(std::move(placementId)) {}
    virtual ~FanAd() = default;

    Action AdDidLoad, AdWillLogImpression, AdDidClick, AdDidClose;
    ErrorAction AdDidFailWithError;

    void LoadAd() { network_.Load(format_, placementId_); }
    bool IsValid() const { return network_.IsLoaded(format_); }
    bool Show() { return network_.Show(format_); }
    const std::string& placementId() const { return placementId_; }
    platform::ads::AdFormat format() const { return format_; }

    void HandleEvent(const platform::ads::AdEvent& event);

  protected:
    virtual void OnRewarded() {}
    platform::ads::AdNetwork& network_;

  private:
    platform::ads::AdFormat format_;
    std::string placementId_;
};

// 50 pixels high; shown at the bottom of the screen.
class AdView : public FanAd {
  public:
    AdView(platform::ads::AdNetwork& network, std::string placementId)
        : FanAd(network, platform::ads::AdFormat::Banner, std::move(placementId)) {}
    ~AdView() override { Dispose(); }
    void Dispose() { network_.DestroyBanner(); }
    static constexpr int kHeight = 50;
};

class InterstitialAd : public FanAd {
  public:
    InterstitialAd(platform::ads::AdNetwork& network, std::string placementId)
        : FanAd(network, platform::ads::AdFormat::Interstitial, std::move(placementId)) {}
};

class RewardedVideoAd : public FanAd {
  public:
    RewardedVideoAd(platform::ads::AdNetwork& network, std::string placementId)
        : FanAd(network, platform::ads::AdFormat::Rewarded, std::move(placementId)) {}
    // Raised when the video played to its end, before it closes.
    Action RewardedVideoAdComplete;
    bool completed() const { return completed_; }

  protected:
    void OnRewarded() override {
        completed_ = true;
        if (RewardedVideoAdComplete) RewardedVideoAdComplete();
    }

  private:
    bool completed_ = false;
};

}  // namespace HyperCasual::Ads
