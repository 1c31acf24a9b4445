// The statistics backend's request bodies: whatever a client sends, a refusal says why, and what is
// accepted keeps every rule the stores rely on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "platform/backend/BackendProtocol.h"

namespace {
using namespace platform::backend;

void Check(bool rule) {
    // Unlike assert, abort stays in builds with NDEBUG, so a broken rule always ends as a crash
    // the fuzzer records.
    if (!rule) std::abort();
}

// Empty stands for a field left out and passes; other text must be plain and within the limit.
bool OptionalText(const std::string& text, size_t maxBytes) {
    return text.empty() || IsPlainText(text, maxBytes);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);

    // Both parsers get the same bytes, whichever request they were meant for.
    const auto login = ParseLoginBody(body);
    if (const auto* error = std::get_if<BodyError>(&login)) {
        Check(!error->message.empty());
    } else {
        const LoginBody& ok = std::get<LoginBody>(login);
        // The device id has no allowance for empty text, unlike the model and system below.
        Check(IsPlainText(ok.deviceId, kMaxDeviceIdLength));
        Check(ok.titleId.size() <= kMaxTitleIdLength);
        // An empty title id passes, as the loop then checks nothing.
        for (char c : ok.titleId)
            Check((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '-' || c == '_');
        Check(OptionalText(ok.deviceModel, kMaxDeviceTextLength));
        Check(OptionalText(ok.os, kMaxDeviceTextLength));
    }

    const auto update = ParseStatisticsBody(body);
    if (const auto* error = std::get_if<BodyError>(&update)) {
        Check(!error->message.empty());
    } else {
        const auto& statistics = std::get<StatisticsBody>(update).statistics;
        Check(!statistics.empty() && statistics.size() <= kMaxStatisticsPerUpdate);
        for (const StatisticValue& s : statistics) Check(IsPlainText(s.name, kMaxStatisticName));
    }
    // This holds one way only: a body one byte over the limit must be refused by both parsers,
    // while one exactly at the limit may be taken or refused.
    Check(size <= kMaxBodyBytes ||
          (std::holds_alternative<BodyError>(login) && std::holds_alternative<BodyError>(update)));
    return 0;
}
