/*
 * Composes a two-branch timing condition from ConditionFactory parts on request, and on Awake puts
 * the manager under the Manager group.
 */
#include "services/ads/OrvikAdManager.h"

#include "framework/core/GameStructure.h"

namespace Orvik {

using HyperCasual::Ads::ConditionFactory;
using Op = HyperCasual::Calculator::CompareOperation;

void OrvikAdManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::Manager);
}

HyperCasual::Ads::ConditionPtr OrvikAdManager::Init(int /*adType*/) {
    // With 50 s since install, 10 s since launch and 3 games since the last interstitial, the
    // first branch fails on 10 >= 30, but the second passes and so does the whole.
    return ConditionFactory::Any(
        {ConditionFactory::All(
             {ConditionFactory::IntervalFromInstall(45, Op::GreaterThanOrEqualTo),
              ConditionFactory::IntervalFromOpen(30, Op::GreaterThanOrEqualTo),
              ConditionFactory::IntervalFromLastInterstitialAd(30, Op::GreaterThanOrEqualTo)}),
         ConditionFactory::All(
             {ConditionFactory::IntervalFromInstall(45, Op::GreaterThanOrEqualTo),
              ConditionFactory::PlayCountFromLastInterstitialAd(3, Op::GreaterThanOrEqualTo)})});
}

}  // namespace Orvik
