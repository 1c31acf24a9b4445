// The Admob test network: a full-width banner, interstitials and rewarded videos that answer like the
// SDK's test ad units.
#include "platform/ads/SimulatedAdNetwork.h"

namespace platform::ads {

std::unique_ptr<AdNetwork> CreateAdmobTestNetwork() {
    NetworkBehaviour defaults;
    defaults.loadMs = 1200;
    defaults.adSeconds = 6.0f;
    defaults.closeAfter = 3.0f;
    return std::make_unique<SimulatedAdNetwork>("Admob", "No fill.", defaults);
}

}  // namespace platform::ads
