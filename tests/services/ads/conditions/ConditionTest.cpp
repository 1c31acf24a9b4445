/*
 * Covers the building blocks of the ad timing rules: durations parsed from settings text,
 * conditions that combine into trees, and the comparison helper with its operators. Durations are
 * checked for parsing, conversion and ordering, conditions for their answers and their printed
 * form. The interval condition reads a static clock, which its test replaces and puts back.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "services/ads/conditions/Condition.h"
#include "services/ads/conditions/TimeSpanValue.h"

using namespace HyperCasual;
using namespace HyperCasual::Ads;
using Op = Calculator::CompareOperation;

TEST(TimeSpanValue, ParsesTheSettingsWordsAndRefusesOthers) {
    struct Case {
        const char* text;
        TimeUnit unit;
        float value;
    };
    // Blanks around the text are ignored and the one before the unit is optional, as in "0.5h". A
    // zero amount is accepted even with an unknown unit and becomes 0 seconds, while "30
    // fortnights" is refused below.
    const Case cases[] = {{"30 sec", TimeUnit::Seconds, 30},     {"  30 seconds  ", TimeUnit::Seconds, 30},
                          {"0.5h", TimeUnit::Hours, 0.5f},       {"2 Weeks", TimeUnit::Weeks, 2},
                          {"12 Hours", TimeUnit::Hours, 12},     {"365 d", TimeUnit::Days, 365},
                          {"5 ms", TimeUnit::Milliseconds, 5},   {"3 mins", TimeUnit::Minutes, 3},
                          {"0 fortnights", TimeUnit::Seconds, 0}};
    for (const Case& c : cases) {
        const TimeSpanValue v = TimeSpanValue::Parse(c.text);
        EXPECT_EQ(v.unit, c.unit) << c.text;
        EXPECT_FLOAT_EQ(v.value, c.value) << c.text;
    }
    for (const char* bad : {"30 fortnights", "30", "sec", ""})
        EXPECT_THROW(TimeSpanValue::Parse(bad), std::invalid_argument) << bad;
    TimeSpanValue kept(TimeUnit::Days, 1);
    // TryParse reports failure by its result and leaves the output as it was, so a caller can fill
    // it with a default beforehand.
    EXPECT_FALSE(TimeSpanValue::TryParse("30 fortnights", kept));
    EXPECT_EQ(kept, TimeSpanValue(TimeUnit::Days, 1));
}

TEST(TimeSpanValue, ConvertsAndComparesAsDurations) {
    EXPECT_EQ(TimeSpanValue(TimeUnit::Hours, 12).ToTimeSpan(), std::chrono::hours(12));
    EXPECT_EQ(TimeSpanValue(TimeUnit::Hours, 12).ToString(), "12Hours");
    EXPECT_EQ(TimeSpanValue(TimeUnit::Seconds, 86400).ToString(), "86,400Seconds");
    // Equality compares the length of time and not the fields: 60 minutes equal 1 hour. That is
    // why the loop below checks unit and value separately.
    EXPECT_EQ(TimeSpanValue(TimeUnit::Minutes, 60), TimeSpanValue(TimeUnit::Hours, 1));
    EXPECT_LT(TimeSpanValue(TimeUnit::Hours, 12), TimeSpanValue(TimeUnit::Days, 1));
    struct Case {
        TimeSpanValue in;
        TimeUnit unit;
        float value;
    };
    // The chosen unit is not simply the largest that gives at least 1. Three minutes become 180
    // seconds but four stay minutes, whereas 36 hours already turn into 1.5 days.
    const Case cases[] = {{{TimeUnit::Hours, 36}, TimeUnit::Days, 1.5f},
                          {{TimeUnit::Minutes, 3}, TimeUnit::Seconds, 180},
                          {{TimeUnit::Minutes, 4}, TimeUnit::Minutes, 4},
                          {{TimeUnit::Milliseconds, 50}, TimeUnit::Milliseconds, 50},
                          {{TimeUnit::Days, 14}, TimeUnit::Weeks, 2}};
    for (const Case& c : cases) {
        const TimeSpanValue proper = c.in.ConvertToProperTimeUnit();
        EXPECT_EQ(proper.unit, c.unit) << c.in.ToString();
        EXPECT_FLOAT_EQ(proper.value, c.value) << c.in.ToString();
    }
    // A length too big for the duration type throws instead of wrapping round to a wrong value.
    EXPECT_THROW(TimeSpanValue(TimeUnit::Weeks, 1e20f).ToTimeSpan(), std::overflow_error);
}

TEST(Conditions, CombinatorsAndConstantsFollowTheirRules) {
    // With no children, All holds and Any does not, so an empty Any group blocks whatever waits
    // for it.
    EXPECT_TRUE(ConditionFactory::All({})->IsSatisfied());
    EXPECT_FALSE(ConditionFactory::Any({})->IsSatisfied());
    // A null child does not make All fail. Not(nullptr) below is false, which fits a missing
    // condition counting as one that holds.
    EXPECT_TRUE(ConditionFactory::All({nullptr, ConditionFactory::Satisfied()})->IsSatisfied());
    EXPECT_FALSE(ConditionFactory::All({ConditionFactory::Satisfied(), ConditionFactory::NonSatisfied()})
                     ->IsSatisfied());
    EXPECT_TRUE(ConditionFactory::Any({ConditionFactory::NonSatisfied(), ConditionFactory::Satisfied()})
                    ->IsSatisfied());
    EXPECT_FALSE(ConditionFactory::Not(nullptr)->IsSatisfied());
    EXPECT_TRUE(ConditionFactory::Not(ConditionFactory::NonSatisfied())->IsSatisfied());
    // One draw could come out right by luck, so the two ends are tried 50 times. A chance of 0
    // must never hold, and one above 1 must always hold.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(ConditionFactory::Probability(0)->IsSatisfied());
        EXPECT_TRUE(ConditionFactory::Probability(1.5f)->IsSatisfied());
    }
    // Nothing is counted of earlier ads, so those leaves always hold.
    EXPECT_TRUE(ConditionFactory::PlayCountFromLastInterstitialAd(0, Op::Greater)->IsSatisfied());
    EXPECT_TRUE(DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds()->IsSatisfied());
    EXPECT_EQ(ConditionFactory::Any({ConditionFactory::IntervalFromOpen(30, Op::GreaterThanOrEqualTo),
                                     ConditionFactory::PlayCountFromInstall(3, Op::Less)})
                  ->ToString(),
              "[AnyCondition([IntervalCondition>=30Seconds],[CountCondition<3])]");
}

TEST(Conditions, IntervalFromOpenHoldsFromItsThresholdOn) {
    double now = 0;
    // The clock captures the local variable by reference, so it has to be cleared before this test
    // returns.
    IntervalFromOpenCondition::SetClock([&] { return now; });
    const ConditionPtr c = ConditionFactory::IntervalFromOpen(30, Op::GreaterThanOrEqualTo);
    for (double t : {0.0, 29.9}) {
        now = t;
        EXPECT_FALSE(c->IsSatisfied()) << t;
    }
    for (double t : {30.0, 31.0}) {
        now = t;
        EXPECT_TRUE(c->IsSatisfied()) << t;
    }
    IntervalFromOpenCondition::SetClock({});
}

TEST(Calculator, UnknownOperationsLogAndCountAsTrue) {
    engine::LogCapture log;
    // The cast makes values outside the enumeration. Both calls answer true whatever their
    // operands are, so an unknown operator lets a condition pass instead of blocking it.
    EXPECT_TRUE(Calculator::Calculate(1, static_cast<Op>(9), 2));
    EXPECT_TRUE(Calculator::Calculate(false, static_cast<Calculator::BooleanOperation>(7), false));
    EXPECT_EQ(Calculator::ToShortString(static_cast<Op>(9)), "");
    // One error for each of the three calls above: two calculations and one name lookup, which
    // answers with empty text.
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
    EXPECT_EQ(Calculator::MarkStringListOfCompareOp(),
              (std::vector<std::string>{"==", "!=", ">", "<", ">=", "<="}));
    EXPECT_EQ(Calculator::ToShortString(Op::GreaterThanOrEqualTo), "GTE");
}
