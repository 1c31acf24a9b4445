/*
 * Declares the nodes of a yes/no decision tree and the factories that hand them out. A caller asks
 * the root, combinators pass the question on to the conditions they hold, and a measuring leaf
 * relates what it reads to the threshold and comparison fixed at its construction. Nodes are held
 * through shared pointers to const and their fields are const too, so one subtree can hang under
 * several parents and cannot be rearranged once built. Where a condition may be missing, go
 * through ConditionFactory, because the combinator constructors store what they are given.
 */
#pragma once
// Whether an ad may be shown now, as a tree of small conditions: leaves compare a measured quantity with
// a threshold, combinators join them. Conditions hold no state; every IsSatisfied() measures again.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ads/conditions/Calculator.h"
#include "services/ads/conditions/TimeSpanValue.h"

namespace HyperCasual::Ads {

// Both questions are const members, so they can be asked through ConditionPtr, which gives access
// to a const object.
class Condition {
  public:
    virtual ~Condition() = default;
    virtual bool IsSatisfied() const = 0;
    virtual std::string ToString() const = 0;
};
using ConditionPtr = std::shared_ptr<const Condition>;

// Keeps the list exactly as given, without looking for null entries; ConditionFactory::All is the
// place that drops them.
class AllCondition : public Condition {
  public:
    explicit AllCondition(std::vector<ConditionPtr> c) : conditions(std::move(c)) {}
    bool IsSatisfied() const override;
    std::string ToString() const override;
    const std::vector<ConditionPtr> conditions;
};

class AnyCondition : public Condition {
  public:
    explicit AnyCondition(std::vector<ConditionPtr> c) : conditions(std::move(c)) {}
    bool IsSatisfied() const override;
    std::string ToString() const override;
    const std::vector<ConditionPtr> conditions;
};

class NotCondition : public Condition {
  public:
    // The inner condition must not be null, since IsSatisfied and ToString both dereference it
    // without a check. ConditionFactory::Not handles a missing one.
    explicit NotCondition(ConditionPtr c) : condition(std::move(c)) {}
    bool IsSatisfied() const override { return !condition->IsSatisfied(); }
    // The inner text follows the name with no separator: around a SatisfiedCondition the result is
    // [NotCondition[SatisfiedCondition]].
    std::string ToString() const override { return "[NotCondition" + condition->ToString() + "]"; }
    const ConditionPtr condition;
};

// The rate is its one field, so no outcome is kept in the object; a caller that needs one decision
// should ask once and hold on to the answer.
class ProbabilityCondition : public Condition {
  public:
    explicit ProbabilityCondition(float r);
    bool IsSatisfied() const override;
    std::string ToString() const override;
    const float rate;
};

class SatisfiedCondition : public Condition {
  public:
    bool IsSatisfied() const override { return true; }
    std::string ToString() const override { return "[SatisfiedCondition]"; }
};

class NonSatisfiedCondition : public Condition {
  public:
    bool IsSatisfied() const override { return false; }
    std::string ToString() const override { return "[NonSatisfiedCondition]"; }
};

class WrappedCondition : public Condition {
  public:
    explicit WrappedCondition(std::function<bool()> f) : func(std::move(f)) {}
    // An empty function answers false; without the test on func, calling it would throw
    // std::bad_function_call. Whatever the function captures by reference has to live as long as
    // this condition.
    bool IsSatisfied() const override { return func && func(); }
    std::string ToString() const override { return "[WrappedCondition]"; }
    const std::function<bool()> func;
};

// Stays abstract: a subclass implements IsSatisfied by measuring a number and passing it to
// Compare, or by answering outright.
class CountCondition : public Condition {
  public:
    CountCondition(int c, Calculator::CompareOperation op) : count(c), compare(op) {}
    std::string ToString() const override;
    const int count;
    const Calculator::CompareOperation compare;

  protected:
    // The measured number goes first and the stored threshold last; keep that order, since the
    // comparison need not be symmetric.
    bool Compare(int measured) const { return Calculator::Calculate(measured, compare, count); }
};

// Games played since install, from the user data.
class PlayCountFromInstallCondition : public CountCondition {
  public:
    using CountCondition::CountCondition;
    bool IsSatisfied() const override;
};
// Games played in this launch.
class PlayCountFromOpenCondition : public CountCondition {
  public:
    using CountCondition::CountCondition;
    bool IsSatisfied() const override;
};
// The kit keeps no ad history, so the conditions on the last ad always hold.
class PlayCountFromLastInterstitialAdCondition : public CountCondition {
  public:
    using CountCondition::CountCondition;
    bool IsSatisfied() const override { return true; }
};

// Holds the threshold and the comparison but, unlike CountCondition, has no shared helper, so a
// measuring subclass does its own comparing.
class IntervalCondition : public Condition {
  public:
    IntervalCondition(TimeSpanValue s, Calculator::CompareOperation op) : span(s), compare(op) {}
    std::string ToString() const override;
    const TimeSpanValue span;
    const Calculator::CompareOperation compare;
};

class IntervalFromInstallCondition : public IntervalCondition {
  public:
    using IntervalCondition::IntervalCondition;
    bool IsSatisfied() const override;
};
// Seconds since the application started.
class IntervalFromOpenCondition : public IntervalCondition {
  public:
    using IntervalCondition::IntervalCondition;
    // The clock belongs to the class and not to one object, as SetClock is static, so a test that
    // sets its own also affects conditions built earlier.
    bool IsSatisfied() const override;
    // The clock it reads (seconds since start-up); tests set their own.
    static void SetClock(std::function<double()> secondsSinceStart);
};
// Answers true whatever span and comparison it was given, so under a NotCondition it is always
// false.
class IntervalFromLastInterstitialAdCondition : public IntervalCondition {
  public:
    using IntervalCondition::IntervalCondition;
    bool IsSatisfied() const override { return true; }
};
class IntervalFromLastRewardAdSuccessCondition : public IntervalCondition {
  public:
    using IntervalCondition::IntervalCondition;
    bool IsSatisfied() const override { return true; }
};

class ConditionFactory {
  public:
    using Op = Calculator::CompareOperation;
    static ConditionPtr Satisfied();
    static ConditionPtr NonSatisfied();
    // Missing members are dropped.
    static ConditionPtr All(std::vector<ConditionPtr> conditions);
    static ConditionPtr Any(std::vector<ConditionPtr> conditions);
    // A missing inner condition counts as satisfied, so its negation never is.
    static ConditionPtr Not(ConditionPtr condition);
    static ConditionPtr Probability(float rate);
    static ConditionPtr Wrapped(std::function<bool()> func);
    // When compare is left out, the count and interval factories use LessThanOrEqualTo; a caller
    // that needs another relation has to name it.
    static ConditionPtr PlayCountFromInstall(int count, Op compare = Op::LessThanOrEqualTo);
    static ConditionPtr PlayCountFromOpen(int count, Op compare = Op::LessThanOrEqualTo);
    static ConditionPtr PlayCountFromLastInterstitialAd(int count, Op compare = Op::LessThanOrEqualTo);
    static ConditionPtr IntervalFromInstall(TimeSpanValue span, Op compare = Op::LessThanOrEqualTo);
    static ConditionPtr IntervalFromOpen(TimeSpanValue span, Op compare = Op::LessThanOrEqualTo);
    static ConditionPtr IntervalFromLastInterstitialAd(TimeSpanValue span,
                                                       Op compare = Op::LessThanOrEqualTo);
    static ConditionPtr IntervalFromLastRewardAdSuccess(TimeSpanValue span,
                                                        Op compare = Op::LessThanOrEqualTo);
    // A plain number selects this overload. It cannot be confused with the TimeSpanValue one,
    // because no implicit conversion leads from a number to a TimeSpanValue.
    static ConditionPtr IntervalFromInstall(float seconds, Op compare = Op::LessThanOrEqualTo);
    static ConditionPtr IntervalFromOpen(float seconds, Op compare = Op::LessThanOrEqualTo);
    static ConditionPtr IntervalFromLastInterstitialAd(float seconds, Op compare = Op::LessThanOrEqualTo);
    static ConditionPtr IntervalFromLastRewardAdSuccess(float seconds, Op compare = Op::LessThanOrEqualTo);
};

class DefaultConditionFactory {
  public:
    static ConditionPtr CreateDefaultConditionToShowInterstitalAds();
};

}  // namespace HyperCasual::Ads
