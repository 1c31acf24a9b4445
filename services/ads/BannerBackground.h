#pragma once
// The backdrop behind the banner: on while a banner is shown, off when none could load. One instance,
// kept across scene loads.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace HyperCasual::Ads {

class BannerBackground : public engine::MonoBehaviour {
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::EventHandle show_, hide_;
};

}  // namespace HyperCasual::Ads
