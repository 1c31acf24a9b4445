/*
 * Turns requests for three ad formats into calls on one Admob network and turns the network's
 * events into listener calls. Ad-unit ids are read from the preferences at each load, so newly
 * stored settings apply from the next request. HandleEvent also keeps the cycle going: a loaded
 * banner is shown at once, and a closed interstitial or rewarded video leads to the next load. The
 * listener may be null, in which case the events are still handled but not passed on.
 */
#include "services/ads/AdsGoogleAdmobController.h"

#include "engine/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

namespace HyperCasual::Ads {

using engine::PlayerPrefs;
using engine::Debug::Log;
using platform::ads::AdEvent;
using platform::ads::AdFormat;

AdsGoogleAdmobController::AdsGoogleAdmobController(platform::ads::AdNetwork& network) : network_(network) {
    // Read only here, so the app id must be in the preferences before this object is built.
    const std::string appId = PlayerPrefs::GetString("AdmobAppId_String", "");
    network_.Initialize(appId);
    Log("appId :" + appId);
}

void AdsGoogleAdmobController::OnLoadedBannerGoogleAdmob(int possition) {
    // The previous banner goes before the new load starts; the new one appears when its Loaded
    // event arrives.
    network_.DestroyBanner();
    _bannerPosition = possition;
    network_.Load(AdFormat::Banner, PlayerPrefs::GetString("AdmobBannerId_String", ""));
}

void AdsGoogleAdmobController::DestroyBanner() {
    network_.DestroyBanner();
}

void AdsGoogleAdmobController::OnRequestAdInterstitialGoogleAdmob() {
    const std::string id = PlayerPrefs::GetString("AdmobInterstitialId_String", "");
    Log("AdmobInterstitialId :" + id);
    network_.Load(AdFormat::Interstitial, id);
}

void AdsGoogleAdmobController::OnShowAdInterstitialGoogleAdmob() {
    if (!network_.Show(AdFormat::Interstitial)) Log("Interstitial is not ready yet");
}

void AdsGoogleAdmobController::OnRequestAdRewardedGoogleAdmob() {
    // A video already loaded is kept, so repeated requests do not load another over it.
    if (network_.IsLoaded(AdFormat::Rewarded)) return;
    const std::string id = PlayerPrefs::GetString("AdmobRewardedId_String", "");
    Log("OnRequestAdRewardedGoogleAdmob---->");
    Log("OnRequestAdRewardedGoogleAdmob Id :" + id);
    network_.Load(AdFormat::Rewarded, id);
}

void AdsGoogleAdmobController::OnShowAdRewardedGoogleAdmob() {
    // When nothing could be shown, this call only starts a load; showing the video takes another
    // call.
    if (!network_.Show(AdFormat::Rewarded)) OnRequestAdRewardedGoogleAdmob();
}

void AdsGoogleAdmobController::HandleEvent(const AdEvent& e) {
    switch (e.format) {
        case AdFormat::Banner:
            if (e.kind == AdEvent::Kind::Loaded) {
                network_.Show(AdFormat::Banner);
                if (_listener) _listener->OnGoogleAdmodBannerLoad();
            } else if (e.kind == AdEvent::Kind::FailedToLoad) {
                Log("HandleFailedToReceiveAd event received with message: " + e.message);
                if (_listener) _listener->OnGoogleAdmodBannerLoadFail();
            }
            return;
        case AdFormat::Interstitial:
            if (e.kind == AdEvent::Kind::FailedToLoad)
                Log("HandleInterstitialFailedToLoad event received with message: " + e.message);
            else if (e.kind == AdEvent::Kind::Closed)
                OnRequestAdInterstitialGoogleAdmob();
            return;
        case AdFormat::Rewarded:
            switch (e.kind) {
                case AdEvent::Kind::Loaded:
                    if (_listener) _listener->OnRewardedAdsLoaded();
                    return;
                case AdEvent::Kind::Rewarded:
                    // Remembered until the Closed event, which has to know whether the reward was
                    // earned.
                    _watchEndVideo = true;
                    if (_listener) _listener->OnWatchEndRewardedAds();
                    return;
                case AdEvent::Kind::Closed:
                    OnRequestAdRewardedGoogleAdmob();
                    // After a reward the listener has already had OnWatchEndRewardedAds, so the
                    // close is not reported. Rewarded then Closed gives that one call; Closed
                    // alone gives HandleRewardBasedVideoClosed. Clearing the flag keeps this
                    // reward from hiding the close of the next video.
                    if (_watchEndVideo) {
                        _watchEndVideo = false;
                        return;
                    }
                    if (_listener) _listener->HandleRewardBasedVideoClosed();
                    return;
                case AdEvent::Kind::FailedToLoad:
                    Log("HandleRewardBasedVideoFailedToLoad event received with message: " + e.message);
                    return;
                case AdEvent::Kind::Opened:
                    Log("HandleRewardBasedVideoOpened event received");
                    return;
                case AdEvent::Kind::Impression:
                    Log("HandleRewardBasedVideoStarted event received");
                    return;
                case AdEvent::Kind::Clicked:
                    return;
            }
    }
}

}  // namespace HyperCasual::Ads
