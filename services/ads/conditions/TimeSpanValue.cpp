/*
 * Converts durations between an amount in a unit, a count of whole milliseconds, and text. Unit
 * conversions and comparisons go through ToTimeSpan, so they share its rounding and can throw its
 * std::overflow_error. Parse and ToString work on the raw amount instead, which means a parsed
 * value that is too long is reported at its first conversion and not while parsing.
 */
#include "services/ads/conditions/TimeSpanValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>
#include <stdexcept>

namespace HyperCasual {
namespace {

double MillisecondsPer(TimeUnit unit) {
    switch (unit) {
        case TimeUnit::Weeks:
            return 7.0 * 86400000.0;
        case TimeUnit::Days:
            return 86400000.0;
        case TimeUnit::Hours:
            return 3600000.0;
        case TimeUnit::Minutes:
            return 60000.0;
        case TimeUnit::Seconds:
            return 1000.0;
        case TimeUnit::Milliseconds:
            return 1.0;
    }
    // Reached only when a number outside the enum was cast to TimeUnit; it is then counted as
    // milliseconds.
    return 1.0;
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    // Blank text has to leave here, as substr would throw for a start of npos. Otherwise " 0.5h "
    // has its first kept character at 1 and its last at 4, giving 4 characters, "0.5h".
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

const TimeSpanValue TimeSpanValue::Zero{TimeUnit::Seconds, 0.0f};
const TimeSpanValue TimeSpanValue::OneYear{TimeUnit::Days, 365.0f};

const char* TimeUnitName(TimeUnit unit) {
    // The order must follow the numeric values of TimeUnit, which serve as the index; a value
    // outside 0 to 5 yields an empty name.
    static const char* names[] = {"Weeks", "Days", "Hours", "Minutes", "Seconds", "Milliseconds"};
    const int i = static_cast<int>(unit);
    return i >= 0 && i < 6 ? names[i] : "";
}

TimeSpanValue::TimeSpanValue(std::chrono::milliseconds span)
    : unit(TimeUnit::Seconds), value(static_cast<float>(span.count() / 1000.0)) {}

std::chrono::milliseconds TimeSpanValue::ToTimeSpan() const {
    const double ms = std::round(static_cast<double>(value) * MillisecondsPer(unit));  // half away from zero
    // Must come before the cast, because converting NaN or a number outside int64_t is undefined.
    // NaN needs its own test, since any greater-than comparison with it is false.
    if (std::isnan(ms) || std::fabs(ms) > 922337203685477.0)
        throw std::overflow_error("TimeSpanValue is too long for a duration");
    return std::chrono::milliseconds(static_cast<int64_t>(ms));
}

float TimeSpanValue::ToTotalSeconds() const {
    return static_cast<float>(ToTimeSpan().count() / 1000.0);
}

// Goes through whole milliseconds, so even a conversion to the same unit rounds. 90 Minutes become
// 5400000 ms, and divided by 3600000 that is 1.5 Hours.
TimeSpanValue TimeSpanValue::ConvertTo(TimeUnit target) const {
    const double ms = static_cast<double>(ToTimeSpan().count());
    return {target, static_cast<float>(ms / MillisecondsPer(target))};
}

// Tests from the largest unit down and takes the first that fits, using absolute values so
// negative spans get the same unit. The bounds differ: exactly 7 days gives 1 Weeks, but exactly 1
// day falls through to 24 Hours, and 3 hours to 180 Minutes.
TimeSpanValue TimeSpanValue::ConvertToProperTimeUnit() const {
    const double ms = static_cast<double>(ToTimeSpan().count());
    const double days = ms / 86400000.0, hours = ms / 3600000.0, minutes = ms / 60000.0,
                 seconds = ms / 1000.0;
    if (std::fabs(days) >= 7) return ConvertTo(TimeUnit::Weeks);
    if (1 < std::fabs(days)) return ConvertTo(TimeUnit::Days);
    if (std::fabs(hours) > 3) return ConvertTo(TimeUnit::Hours);
    if (std::fabs(minutes) > 3) return ConvertTo(TimeUnit::Minutes);
    if (std::fabs(seconds) > 0.1) return ConvertTo(TimeUnit::Seconds);
    return ConvertTo(TimeUnit::Milliseconds);
}

std::string TimeSpanValue::ToString() const {
    const long long whole = std::llround(static_cast<double>(value));
    // The sign is taken off first so the separator loop counts digits only. For 12345 it inserts
    // at 2, giving "12,345", and stopping at i > 0 keeps a comma from leading "123,456".
    std::string digits = std::to_string(std::llabs(whole));
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return (whole < 0 ? "-" : "") + digits + TimeUnitName(unit);
}

TimeSpanValue TimeSpanValue::Parse(const std::string& text) {
    std::string s = Trim(text);
    static const std::regex number("^[-.0-9]+");
    std::smatch match;
    if (!std::regex_search(s, match, number)) throw std::invalid_argument("no amount in '" + text + "'");
    size_t used = 0;
    float amount = 0;
    try {
        // stof may throw std::out_of_range as well as std::invalid_argument; both become
        // std::invalid_argument, the one type TryParse catches.
        amount = std::stof(match.str(), &used);
    } catch (const std::exception&) {
        throw std::invalid_argument("no amount in '" + text + "'");
    }
    // The pattern accepts any run of digits, dots and minus signs, so stof may stop early: of
    // "1.2.3" it uses 3 of 5 characters, and the text is refused.
    if (used != match.str().size()) throw std::invalid_argument("no amount in '" + text + "'");
    // Returns before the unit is read, so a zero amount needs no unit and comes back in Seconds
    // even if written as days.
    if (amount == 0) return Zero;
    std::string word = s.substr(match.str().size());
    // Dots are dropped so that abbreviations such as "min." match the table. Words are compared
    // whole, which keeps "m" for minutes apart from "ms".
    word.erase(std::remove(word.begin(), word.end(), '.'), word.end());
    word = Trim(word);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Words {
        TimeUnit unit;
        std::initializer_list<const char*> words;
    };
    static const Words table[] = {
        {TimeUnit::Weeks, {"w", "week", "weeks"}},
        {TimeUnit::Days, {"d", "day", "days"}},
        {TimeUnit::Hours, {"h", "hour", "hours"}},
        {TimeUnit::Minutes, {"m", "min", "mins", "minute", "minutes"}},
        {TimeUnit::Seconds, {"s", "sec", "secs", "second", "seconds"}},
        {TimeUnit::Milliseconds,
         {"ms", "msec", "msecs", "msecond", "mseconds", "millisec", "millisecs", "millisecond",
          "milliseconds"}},
    };
    for (const Words& w : table)
        for (const char* candidate : w.words)
            if (word == candidate) return {w.unit, amount};
    throw std::invalid_argument("unknown time unit '" + word + "' in '" + text + "'");
}

// A try that throws would be no try: a text that does not parse answers false and leaves `result`.
bool TimeSpanValue::TryParse(const std::string& text, TimeSpanValue& result) {
    try {
        result = Parse(text);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

}  // namespace HyperCasual
