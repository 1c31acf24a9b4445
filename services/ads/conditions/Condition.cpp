/*
 * Answers yes or no about play counts, elapsed times and chance, and joins such answers into
 * trees. The factory builds shared nodes, dropping null children on the way, and IsSatisfied then
 * walks the tree. The leaves here read their counts, clocks or random draw anew at each call, so
 * the same tree can change its answer from one call to the next. ToString renders a tree as text
 * without evaluating it.
 */
#include "services/ads/conditions/Condition.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "services/user/UserDataManager.h"

namespace HyperCasual::Ads {
namespace {

// Calls through each pointer unchecked, and so do the All and Any loops; they rely on the factory
// having removed nulls with Present.
std::string Joined(const std::vector<ConditionPtr>& conditions) {
    std::string out;
    for (size_t i = 0; i < conditions.size(); ++i) out += (i ? "," : "") + conditions[i]->ToString();
    return out;
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.3f gives "0.3", and the locale plays no part.
std::string FloatText(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Built at first use, so it does not depend on the order in which statics of different files are
// initialised. While it is empty, the engine's clock is used.
std::function<double()>& OpenClock() {
    static std::function<double()> clock;
    return clock;
}

std::vector<ConditionPtr> Present(std::vector<ConditionPtr> conditions) {
    // Remove shifts the remaining conditions forward in their order and erase cuts off the tail,
    // so evaluation order is kept.
    conditions.erase(std::remove(conditions.begin(), conditions.end(), nullptr), conditions.end());
    return conditions;
}

}  // namespace

bool AllCondition::IsSatisfied() const {
    // Stops at the first failure, so a random draw placed later may not happen. An empty list is
    // satisfied.
    for (const ConditionPtr& c : conditions)
        if (!c->IsSatisfied()) return false;
    return true;
}
std::string AllCondition::ToString() const {
    return "[AllCondition(" + Joined(conditions) + ")]";
}

bool AnyCondition::IsSatisfied() const {
    // Stops at the first success. An empty list is not satisfied, the opposite of AllCondition.
    for (const ConditionPtr& c : conditions)
        if (c->IsSatisfied()) return true;
    return false;
}
std::string AnyCondition::ToString() const {
    return "[AnyCondition(" + Joined(conditions) + ")]";
}

// Rates outside the range are pulled in: 1.7 becomes 1 and -0.2 becomes 0.
ProbabilityCondition::ProbabilityCondition(float r) : rate(std::clamp(r, 0.0f, 1.0f)) {}
bool ProbabilityCondition::IsSatisfied() const {
    // The zero test comes first because a draw of exactly 0 would pass 0 <= 0. Any other rate
    // draws afresh at each call, so asking twice can give two answers.
    return rate != 0.0f && engine::Random::value() <= rate;
}
std::string ProbabilityCondition::ToString() const {
    return "[ProbabilityCondition" + FloatText(rate) + "]";
}

std::string CountCondition::ToString() const {
    // A limit of 3 with GreaterThanOrEqualTo reads "[CountCondition>=3]".
    return "[CountCondition" + Calculator::ToMarkString(compare) + std::to_string(count) + "]";
}
bool PlayCountFromInstallCondition::IsSatisfied() const {
    return Compare(User::UserDataManager::Instance().GetTotalGames());
}
bool PlayCountFromOpenCondition::IsSatisfied() const {
    return Compare(User::UserDataManager::Instance().GetCurrentGames());
}

std::string IntervalCondition::ToString() const {
    return "[IntervalCondition" + Calculator::ToMarkString(compare) + span.ToString() + "]";
}
bool IntervalFromInstallCondition::IsSatisfied() const {
    // The cast cuts off fractions of a millisecond before the comparison.
    const auto sinceInstall = std::chrono::duration_cast<std::chrono::milliseconds>(
        User::UserDataManager::Instance().GetTimeSpanFromInstall());
    return Calculator::Calculate(sinceInstall, compare, span.ToTimeSpan());
}
bool IntervalFromOpenCondition::IsSatisfied() const {
    // An installed clock takes the place of the engine's, and must count in seconds as well.
    const double seconds = OpenClock() ? OpenClock()() : engine::Time::realtimeSinceStartup();
    return Calculator::Calculate(seconds, compare, static_cast<double>(span.ToTotalSeconds()));
}
void IntervalFromOpenCondition::SetClock(std::function<double()> secondsSinceStart) {
    // The clock is shared by every IntervalFromOpenCondition, including those already built; an
    // empty function brings the engine's back.
    OpenClock() = std::move(secondsSinceStart);
}

ConditionPtr ConditionFactory::Satisfied() {
    return std::make_shared<SatisfiedCondition>();
}
ConditionPtr ConditionFactory::NonSatisfied() {
    return std::make_shared<NonSatisfiedCondition>();
}
ConditionPtr ConditionFactory::All(std::vector<ConditionPtr> conditions) {
    // If every entry is null, the list ends up empty and the condition is satisfied; Any with the
    // same input never is.
    return std::make_shared<AllCondition>(Present(std::move(conditions)));
}
ConditionPtr ConditionFactory::Any(std::vector<ConditionPtr> conditions) {
    return std::make_shared<AnyCondition>(Present(std::move(conditions)));
}
ConditionPtr ConditionFactory::Not(ConditionPtr condition) {
    // A null is replaced by a satisfied condition, so the node has something to negate.
    return std::make_shared<NotCondition>(condition ? std::move(condition) : Satisfied());
}
ConditionPtr ConditionFactory::Probability(float rate) {
    return std::make_shared<ProbabilityCondition>(rate);
}
ConditionPtr ConditionFactory::Wrapped(std::function<bool()> func) {
    return std::make_shared<WrappedCondition>(std::move(func));
}
ConditionPtr ConditionFactory::PlayCountFromInstall(int count, Op compare) {
    return std::make_shared<PlayCountFromInstallCondition>(count, compare);
}
ConditionPtr ConditionFactory::PlayCountFromOpen(int count, Op compare) {
    return std::make_shared<PlayCountFromOpenCondition>(count, compare);
}
ConditionPtr ConditionFactory::PlayCountFromLastInterstitialAd(int count, Op compare) {
    return std::make_shared<PlayCountFromLastInterstitialAdCondition>(count, compare);
}
ConditionPtr ConditionFactory::IntervalFromInstall(TimeSpanValue span, Op compare) {
    return std::make_shared<IntervalFromInstallCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromOpen(TimeSpanValue span, Op compare) {
    return std::make_shared<IntervalFromOpenCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromLastInterstitialAd(TimeSpanValue span, Op compare) {
    return std::make_shared<IntervalFromLastInterstitialAdCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromLastRewardAdSuccess(TimeSpanValue span, Op compare) {
    return std::make_shared<IntervalFromLastRewardAdSuccessCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromInstall(float seconds, Op compare) {
    // The converted argument is a TimeSpanValue, so this reaches the overload above and doesn't
    // call itself.
    return IntervalFromInstall(TimeSpanValue::CreateFromTotalSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromOpen(float seconds, Op compare) {
    return IntervalFromOpen(TimeSpanValue::CreateFromTotalSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromLastInterstitialAd(float seconds, Op compare) {
    return IntervalFromLastInterstitialAd(TimeSpanValue::CreateFromTotalSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromLastRewardAdSuccess(float seconds, Op compare) {
    return IntervalFromLastRewardAdSuccess(TimeSpanValue::CreateFromTotalSeconds(seconds), compare);
}

ConditionPtr DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds() {
    using Op = Calculator::CompareOperation;
    // Both gaps must be at least 30 s: an interstitial 40 s ago and a reward 20 s ago fail on 20
    // >= 30, while exactly 30 s passes.
    return ConditionFactory::All(
        {ConditionFactory::IntervalFromLastInterstitialAd(30, Op::GreaterThanOrEqualTo),
         ConditionFactory::IntervalFromLastRewardAdSuccess(30, Op::GreaterThanOrEqualTo)});
}

}  // namespace HyperCasual::Ads
