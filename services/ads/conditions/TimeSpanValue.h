#pragma once
// A duration as the kit's settings write it: an amount in a unit ("12 Hours", "30 sec").

#include <chrono>
#include <compare>
#include <string>

namespace HyperCasual {

enum class TimeUnit { Weeks = 0, Days = 1, Hours = 2, Minutes = 3, Seconds = 4, Milliseconds = 5 };
const char* TimeUnitName(TimeUnit unit);

struct TimeSpanValue {
    TimeUnit unit = TimeUnit::Seconds;
    float value = 0.0f;

    static constexpr int DaysInYear = 365;
    static constexpr int DaysInWeek = 7;
    static const TimeSpanValue Zero;
    static const TimeSpanValue OneYear;

    TimeSpanValue() = default;
    TimeSpanValue(TimeUnit u, float v) : unit(u), value(v) {}
    // From a platform duration: its total seconds.
    explicit TimeSpanValue(std::chrono::milliseconds span);

    static TimeSpanValue CreateFromTotalWeeks(float x) { return {TimeUnit::Weeks, x}; }
    static TimeSpanValue CreateFromTotalDays(float x) { return {TimeUnit::Days, x}; }
    static TimeSpanValue CreateFromTotalHours(float x) { return {TimeUnit::Hours, x}; }
    static TimeSpanValue CreateFromTotalMinutes(float x) { return {TimeUnit::Minutes, x}; }
    static TimeSpanValue CreateFromTotalSeconds(float x) { return {TimeUnit::Seconds, x}; }
    static TimeSpanValue CreateFromTotalMilliseconds(float x) { return {TimeUnit::Milliseconds, x}; }

    // Whole milliseconds, rounded half away from zero. NaN or beyond the platform's range throws
    // std::overflow_error (a settings value no duration can hold).
    std::chrono::milliseconds ToTimeSpan() const;
    float ToTotalSeconds() const;
    TimeSpanValue ConvertTo(TimeUnit target) const;
    TimeSpanValue ConvertToSeconds() const { return ConvertTo(TimeUnit::Seconds); }
    TimeSpanValue ConvertToProperTimeUnit() const;

    // "12Hours": the amount with thousands separators and no decimals, then the unit's name.
    std::string ToString() const;
    // "30 sec", " 0.5h ", "2 Weeks". A missing amount or an unknown unit throws std::invalid_argument.
    static TimeSpanValue Parse(const std::string& text);
    // False (and `result` untouched) when the text does not parse.
    static bool TryParse(const std::string& text, TimeSpanValue& result);

    std::strong_ordering operator<=>(const TimeSpanValue& other) const {
        return ToTimeSpan() <=> other.ToTimeSpan();
    }
    bool operator==(const TimeSpanValue& other) const { return ToTimeSpan() == other.ToTimeSpan(); }
    std::strong_ordering operator<=>(std::chrono::milliseconds other) const { return ToTimeSpan() <=> other; }
    bool operator==(std::chrono::milliseconds other) const { return ToTimeSpan() == other; }
};

}  // namespace HyperCasual
