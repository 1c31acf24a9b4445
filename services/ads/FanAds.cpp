/*
 * Routes each network event to the matching callback of the ad object, skipping callbacks that are
 * not set.
 */
#include "services/ads/FanAds.h"

namespace HyperCasual::Ads {

using platform::ads::AdEvent;

void FanAd::HandleEvent(const AdEvent& e) {
    auto call = [](const Action& a) {
        if (a) a();
    };
    switch (e.kind) {
        case AdEvent::Kind::Loaded:
            return call(AdDidLoad);
        case AdEvent::Kind::FailedToLoad:
            if (AdDidFailWithError) AdDidFailWithError(e.message);
            return;
        case AdEvent::Kind::Impression:
            return call(AdWillLogImpression);
        case AdEvent::Kind::Clicked:
            return call(AdDidClick);
        case AdEvent::Kind::Rewarded:
            // Does nothing in the base class; RewardedVideoAd overrides it to mark completion and
            // raise its own callback.
            return OnRewarded();
        case AdEvent::Kind::Closed:
            return call(AdDidClose);
        case AdEvent::Kind::Opened:
            return;
    }
}

}  // namespace HyperCasual::Ads
