/*
 * Checks the ad manager's fixed keys and the timing rule that Init returns, first by its text and
 * then against a replaced clock.
 */
#include "services/ads/OrvikAdManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "services/ads/conditions/Condition.h"
#include "services/user/UserDataManager.h"
#include "tests/services/storage/StorageFixture.h"

namespace {
class OrvikAdManagerTest : public testing_support::StorageTest {
  protected:
    void TearDown() override {
        // The user data instance and the clock are static and would carry over into later tests.
        // The empty function takes the lambda set by the test out again.
        HyperCasual::User::UserDataManager::ResetInstance();
        HyperCasual::Ads::IntervalFromOpenCondition::SetClock({});
        StorageTest::TearDown();
    }
};
}  // namespace

TEST_F(OrvikAdManagerTest, ComposesTheTimingRuleOfTwoWaysAndKeepsTheFailureKeys) {
    engine::Runtime runtime;
    Orvik::OrvikAdManager* manager = Orvik::OrvikAdManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Orvik::OrvikAdManager::GetCrashKey(), "Crashed");
    EXPECT_EQ(Orvik::OrvikAdManager::GetNewColorKey(), "NewColor");
    const HyperCasual::Ads::ConditionPtr rule = manager->Init(0);
    EXPECT_EQ(rule->ToString(),
              "[AnyCondition([AllCondition([IntervalCondition>=45Seconds],[IntervalCondition>=30Seconds],"
              "[IntervalCondition>=30Seconds])],[AllCondition([IntervalCondition>=45Seconds],[CountCondition>"
              "=3])])]");
    // Installed a moment ago: neither way holds yet.
    HyperCasual::Ads::IntervalFromOpenCondition::SetClock([] { return 60.0; });
    // Sixty seconds is past both the 45 and the 30 second limits, so the false answer has to come
    // from leaves that do not read this clock.
    EXPECT_FALSE(rule->IsSatisfied());
}
