#pragma once
// The statistics backend's request bodies, read and checked as plain functions: the server calls them, and
// a fuzz target can drive them without a socket. Every failure is a message for a 400 answer; nothing here
// throws or touches storage.
//
//   POST /client/login-with-device {"titleId","deviceId","deviceModel","os","createAccount"}
//   POST /client/statistics {"statistics":[{"name","value"}]}

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::backend {

// Bodies are bounded however they are framed; the server stops reading past this.
constexpr size_t kMaxBodyBytes = 16 * 1024;
constexpr size_t kMaxDeviceIdLength = 128;
constexpr size_t kMaxTitleIdLength = 32;
constexpr size_t kMaxDeviceTextLength = 128;  // deviceModel and os
constexpr size_t kMaxStatisticName = 64;
constexpr size_t kMaxStatisticsPerUpdate = 25;

struct LoginBody {
    std::string titleId;
    std::string deviceId;
    std::string deviceModel;
    std::string os;
    bool createAccount = false;
};

struct StatisticValue {
    std::string name;
    int32_t value = 0;
};

struct StatisticsBody {
    std::vector<StatisticValue> statistics;
};

struct BodyError {
    std::string message;
};

std::variant<LoginBody, BodyError> ParseLoginBody(std::string_view body);
std::variant<StatisticsBody, BodyError> ParseStatisticsBody(std::string_view body);

// Text a person could read back in a log or a table: valid UTF-8 (the JSON reader already insists), no
// control characters, between 1 and `maxBytes` bytes.
bool IsPlainText(std::string_view text, size_t maxBytes);

}  // namespace platform::backend
