#pragma once
// The run-failure keys the car and the continue panel record as the failure type, and the timing rule the
// ad manager composes when a new game is fetched. The rule is kept nowhere and never consulted: the
// interstitials follow the play-time chances of the ad settings.

#include <string>

#include "framework/core/SingletonBehaviour.h"
#include "services/ads/conditions/Condition.h"

namespace Orvik {

class OrvikAdManager : public SingletonBehaviour<OrvikAdManager> {
  public:
    static std::string GetLevelClearKey() { return "LevelClear"; }
    static std::string GetCrashKey() { return "Crashed"; }
    static std::string GetSubmergedKey() { return "Submerged"; }
    static std::string GetFrameOutKey() { return "FrameOut"; }
    static std::string GetAddCoinKey() { return "AddCoin"; }
    static std::string GetMoreCoinKey() { return "MoreCoin"; }
    static std::string GetNewColorKey() { return "NewColor"; }

    // The kind of ad the timing rule is composed for.
    static constexpr int InterstitialAdType = 0;

    // Any of: (45 s since install, 30 s since this launch, 30 s since the last interstitial) or (45 s since
    // install, 3 games since the last interstitial). Answered for the logs and the tests only.
    HyperCasual::Ads::ConditionPtr Init(int adType);

  protected:
    void Awake() override;
};

}  // namespace Orvik
