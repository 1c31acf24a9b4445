#pragma once
// Reading JSON that comes from outside the program (data files, stored documents, server answers) with
// bounds on its size and nesting. Deeply nested values are cheap to write and expensive to handle: copying,
// comparing or printing one recurses once per level, so a few hundred kilobytes of brackets can overflow
// the stack. Everything past the parser therefore only ever sees documents within these bounds.
//
// Include this only from .cpp files that already use nlohmann::json.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform::json {

struct Limits {
    size_t maxBytes = 8u << 20;
    int maxDepth = 64;
};

// Empty when `text` is within the limits, else why not ("nested deeper than 64 levels").
std::string CheckBounds(std::string_view text, const Limits& limits = {});

// The parsed document, or a discarded value with `error` saying why (too big, too deep, not JSON).
template <class Json = nlohmann::json>
Json ParseBounded(std::string_view text, std::string* error = nullptr, const Limits& limits = {}) {
    if (std::string why = CheckBounds(text, limits); !why.empty()) {
        if (error) *error = std::move(why);
        return Json(Json::value_t::discarded);
    }
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() && error) *error = "not valid JSON";
    return doc;
}

// A short, printable description of a value for an error line: a string quoted and cut to forty
// characters, a number as written, anything bigger by its kind. Never the whole value.
std::string DescribeScalarText(std::string_view text);
template <class Json>
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return DescribeScalarText(value.template get_ref<const typename Json::string_t&>());
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.template get<bool>() ? "true" : "false";
        case Json::value_t::discarded:
            return "nothing";
        default:
            return value.dump();  // a number: one scalar, short
    }
}

}  // namespace platform::json
