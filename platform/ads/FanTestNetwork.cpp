// The FAN test network: a 50-pixel banner, interstitials and rewarded videos, each a separate ad object
// in the SDK that the game makes, loads and disposes.
#include "platform/ads/SimulatedAdNetwork.h"

namespace platform::ads {

std::unique_ptr<AdNetwork> CreateFanTestNetwork() {
    NetworkBehaviour defaults;
    defaults.loadMs = 600;
    defaults.adSeconds = 5.0f;
    defaults.closeAfter = 2.0f;
    return std::make_unique<SimulatedAdNetwork>("FAN", "No fill (1001)", defaults);
}

}  // namespace platform::ads
