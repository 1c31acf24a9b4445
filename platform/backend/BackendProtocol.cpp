#include "platform/backend/BackendProtocol.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/json/BoundedJson.h"

namespace platform::backend {
namespace {

using nlohmann::json;

// Our bodies are two levels deep; anything much deeper is not one of ours.
constexpr int kMaxDepth = 8;

json ParseObject(std::string_view body, std::string* error) {
    return platform::json::ParseBounded(body, error, {kMaxBodyBytes, kMaxDepth});
}

const char* TypeName(const json& value) {
    return value.type_name();
}

// A field of an object: absent is fine (nullptr), present with the wrong type is an error.
const json* Field(const json& object, const char* name, json::value_t type, std::string* error) {
    auto it = object.find(name);
    if (it == object.end()) return nullptr;
    const bool ok = type == json::value_t::number_integer ? it->is_number_integer() : it->type() == type;
    if (!ok) {
        *error = std::string(name) + " must be " +
                 (type == json::value_t::string    ? "a string"
                  : type == json::value_t::boolean ? "true or false"
                  : type == json::value_t::array   ? "a list"
                                                   : "an integer") +
                 ", not " + TypeName(*it);
        return nullptr;
    }
    return &*it;
}

bool IsTitleId(std::string_view text) {
    if (text.empty() || text.size() > kMaxTitleIdLength) return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '_' || c == '.'))
            return false;
    return true;
}

}  // namespace

bool IsPlainText(std::string_view text, size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return false;
        // C1 controls, U+0080 to U+009F, are 0xC2 0x80..0x9F in UTF-8.
        if (c == 0xc2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9f) return false;
        }
    }
    return true;
}

std::variant<LoginBody, BodyError> ParseLoginBody(std::string_view text) {
    if (text.size() > kMaxBodyBytes) return BodyError{"body too large"};
    std::string why;
    const json body = ParseObject(text, &why);
    if (body.is_discarded()) return BodyError{"body is not JSON: " + why};
    if (!body.is_object()) return BodyError{"body is not a JSON object"};
    std::string error;
    LoginBody out;
    if (const json* v = Field(body, "deviceId", json::value_t::string, &error))
        out.deviceId = v->get<std::string>();
    if (!error.empty()) return BodyError{error};
    if (!IsPlainText(out.deviceId, kMaxDeviceIdLength)) return BodyError{"deviceId missing or invalid"};
    if (const json* v = Field(body, "titleId", json::value_t::string, &error)) {
        out.titleId = v->get<std::string>();
        if (!out.titleId.empty() && !IsTitleId(out.titleId))
            return BodyError{"titleId must be up to 32 letters, digits, '.', '-' or '_'"};
    }
    if (!error.empty()) return BodyError{error};
    for (auto [name, target] : {std::pair{"deviceModel", &out.deviceModel}, std::pair{"os", &out.os}}) {
        if (const json* v = Field(body, name, json::value_t::string, &error)) {
            *target = v->get<std::string>();
            if (!target->empty() && !IsPlainText(*target, kMaxDeviceTextLength))
                return BodyError{std::string(name) + " must be up to 128 bytes without control characters"};
        }
        if (!error.empty()) return BodyError{error};
    }
    if (const json* v = Field(body, "createAccount", json::value_t::boolean, &error))
        out.createAccount = v->get<bool>();
    if (!error.empty()) return BodyError{error};
    return out;
}

std::variant<StatisticsBody, BodyError> ParseStatisticsBody(std::string_view text) {
    if (text.size() > kMaxBodyBytes) return BodyError{"body too large"};
    std::string why;
    const json body = ParseObject(text, &why);
    if (body.is_discarded()) return BodyError{"body is not JSON: " + why};
    if (!body.is_object()) return BodyError{"body is not a JSON object"};
    std::string error;
    const json* list = Field(body, "statistics", json::value_t::array, &error);
    if (!error.empty()) return BodyError{error};
    if (!list) return BodyError{"expected {\"statistics\": [...]}"};
    if (list->empty() || list->size() > kMaxStatisticsPerUpdate)
        return BodyError{"between 1 and 25 statistics per update"};
    StatisticsBody out;
    out.statistics.reserve(list->size());
    for (const json& entry : *list) {
        if (!entry.is_object()) return BodyError{"each statistic must be an object"};
        StatisticValue stat;
        const json* name = Field(entry, "name", json::value_t::string, &error);
        if (!error.empty()) return BodyError{"statistic " + error};
        if (!name || !IsPlainText(name->get_ref<const std::string&>(), kMaxStatisticName))
            return BodyError{"statistic name missing or invalid"};
        stat.name = name->get<std::string>();
        const json* value = Field(entry, "value", json::value_t::number_integer, &error);
        if (!error.empty() || !value) return BodyError{"statistic value must be an integer"};
        // Unsigned and signed numbers are checked in their own type: converting first would wrap
        // 18446744073709551615 to -1.
        constexpr auto kMax = std::numeric_limits<int32_t>::max();
        constexpr auto kMin = std::numeric_limits<int32_t>::min();
        if (value->is_number_unsigned()) {
            const auto v = value->get<uint64_t>();
            if (v > static_cast<uint64_t>(kMax)) return BodyError{"statistic value out of range"};
            stat.value = static_cast<int32_t>(v);
        } else {
            const auto v = value->get<int64_t>();
            if (v < kMin || v > kMax) return BodyError{"statistic value out of range"};
            stat.value = static_cast<int32_t>(v);
        }
        out.statistics.push_back(std::move(stat));
    }
    return out;
}

}  // namespace platform::backend
