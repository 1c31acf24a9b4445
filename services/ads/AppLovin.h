#pragma once
// The thin bridge to the Applovin network: ordinary and incentivised (rewarded) interstitials. Like the
// SDK, it reports through event texts ("LOADEDREWARDED", "HIDDENREWARDED", ...) delivered to the scene
// object named by SetUnityAdListener; the ad layer receives them on the main thread.

#include <functional>
#include <string>

#include "platform/ads/AdNetwork.h"

namespace HyperCasual::Ads {

class AppLovin {
  public:
    using Receiver = std::function<void(const std::string& eventText)>;

    explicit AppLovin(platform::ads::AdNetwork& network) : network_(network) {}

    void InitializeSdk();
    void SetSdkKey(const std::string& key);
    // Names the receiving object; the texts go to `receiver`.
    void SetUnityAdListener(const std::string& objectName, Receiver receiver);
    void LoadIncentInterstitial();
    void PreloadInterstitial();
    bool HasPreloadedInterstitial() const;
    // Whether the incentivised interstitial (a video) is ready.
    bool IsIncentInterstitialReady() const;
    void ShowInterstitial();
    void ShowRewardedInterstitial();

    // The network's answers, on the main thread, turned into the SDK's texts.
    void HandleEvent(const platform::ads::AdEvent& event);

    const std::string& listenerName() const { return listenerName_; }

  private:
    void Send(const std::string& text);
    platform::ads::AdNetwork& network_;
    std::string sdkKey_;
    std::string listenerName_;
    Receiver receiver_;
    bool rewardEarned_ = false;
};

}  // namespace HyperCasual::Ads
