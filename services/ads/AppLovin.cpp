/*
 * Passes load and show calls to the Applovin network and translates its events into texts for one
 * receiver. The key must be set before InitializeSdk, which hands over whatever is stored at that
 * moment. Between showing a rewarded video and its close, rewardEarned_ records whether the reward
 * came, and that decides which texts the close sends.
 */
#include "services/ads/AppLovin.h"

#include "engine/core/Debug.h"

namespace HyperCasual::Ads {

using platform::ads::AdEvent;
using platform::ads::AdFormat;

void AppLovin::InitializeSdk() {
    network_.Initialize(sdkKey_);
}

void AppLovin::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
    // The key is a credential of the publisher's account: only its length reaches the log.
    engine::Debug::Log("Applovin SDK key set (" + std::to_string(key.size()) + " characters)");
}

void AppLovin::SetUnityAdListener(const std::string& objectName, Receiver receiver) {
    listenerName_ = objectName;
    receiver_ = std::move(receiver);
}

void AppLovin::LoadIncentInterstitial() {
    network_.Load(AdFormat::Rewarded, "incent");
}
void AppLovin::PreloadInterstitial() {
    network_.Load(AdFormat::Interstitial, "inter");
}
bool AppLovin::HasPreloadedInterstitial() const {
    return network_.IsLoaded(AdFormat::Interstitial);
}
bool AppLovin::IsIncentInterstitialReady() const {
    return network_.IsLoaded(AdFormat::Rewarded);
}
void AppLovin::ShowInterstitial() {
    network_.Show(AdFormat::Interstitial);
}
void AppLovin::ShowRewardedInterstitial() {
    // Each showing starts without a reward, so an earlier one cannot count for it.
    rewardEarned_ = false;
    network_.Show(AdFormat::Rewarded);
}

void AppLovin::Send(const std::string& text) {
    // Texts sent before a receiver is set are dropped, not kept for later.
    if (receiver_) receiver_(text);
}

void AppLovin::HandleEvent(const AdEvent& e) {
    // Every format other than Rewarded is reported with the interstitial texts.
    const bool rewarded = e.format == AdFormat::Rewarded;
    switch (e.kind) {
        case AdEvent::Kind::Loaded:
            Send(rewarded ? "LOADEDREWARDED" : "LOADEDINTER");
            return;
        case AdEvent::Kind::FailedToLoad:
            Send(rewarded ? "LOADREWARDEDFAILED" : "LOADINTERFAILED");
            return;
        case AdEvent::Kind::Opened:
            Send(rewarded ? "DISPLAYEDREWARDED" : "DISPLAYEDINTER");
            return;
        case AdEvent::Kind::Impression:
            return;
        case AdEvent::Kind::Clicked:
            Send("CLICKED");
            return;
        case AdEvent::Kind::Rewarded:
            rewardEarned_ = true;
            Send("REWARDAPPROVEDINFO|1|coins");
            return;
        case AdEvent::Kind::Closed:
            if (!rewarded) {
                Send("HIDDENINTER");
                return;
            }
            // Closing without a reward sends USERCLOSEDEARLY, REWARDREJECTED and HIDDENREWARDED,
            // in that order; after a reward only HIDDENREWARDED follows.
            if (!rewardEarned_) {
                Send("USERCLOSEDEARLY");
                Send("REWARDREJECTED");
            }
            rewardEarned_ = false;
            Send("HIDDENREWARDED");
            return;
    }
}

}  // namespace HyperCasual::Ads
