// The Applovin test network: ordinary and incentivised (rewarded) interstitials. The game reaches it
// through a thin bridge that turns the answers into the SDK's event texts.
#include "platform/ads/SimulatedAdNetwork.h"

namespace platform::ads {

std::unique_ptr<AdNetwork> CreateApplovinTestNetwork() {
    NetworkBehaviour defaults;
    defaults.loadMs = 900;
    defaults.adSeconds = 5.0f;
    defaults.closeAfter = 2.0f;
    return std::make_unique<SimulatedAdNetwork>("Applovin", "NO_FILL (204)", defaults);
}

}  // namespace platform::ads
