#pragma once
// The network codes of the two order lists in the settings; the same number names different networks in
// the interstitial and the rewarded order.

namespace HyperCasual::Ads {

enum class AdNetworkTag { None, Admob, Applovin, FAN };

// 1 Applovin (falling back as the interstitial does), 3 Admob, 4 FAN; 2 and others show nothing.
constexpr AdNetworkTag InterstitialNetworkOf(int code) {
    switch (code) {
        case 1:
            return AdNetworkTag::Applovin;
        case 3:
            return AdNetworkTag::Admob;
        case 4:
            return AdNetworkTag::FAN;
        default:
            return AdNetworkTag::None;
    }
}

// 1 Admob, 2 Applovin, 3 FAN; 4 and others show nothing.
constexpr AdNetworkTag RewardedNetworkOf(int code) {
    switch (code) {
        case 1:
            return AdNetworkTag::Admob;
        case 2:
            return AdNetworkTag::Applovin;
        case 3:
            return AdNetworkTag::FAN;
        default:
            return AdNetworkTag::None;
    }
}

}  // namespace HyperCasual::Ads
