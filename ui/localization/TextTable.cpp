/*
 * Turns JSON text into an ordered list of pairs and fills numbered placeholders in a text. The two
 * functions share no state; the translator calls the first while loading and the second on lookups
 * with arguments.
 */
#include "ui/localization/TextTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "platform/json/BoundedJson.h"

namespace Orvik {

std::optional<TextTable> ParseTextTable(const std::string& text, const std::string& origin) {
    const nlohmann::ordered_json doc = platform::json::ParseBounded<nlohmann::ordered_json>(text);
    if (!doc.is_object()) {
        engine::Debug::LogError("error. text table " + origin + " is not a JSON object of texts");
        return std::nullopt;
    }
    TextTable table;
    for (const auto& [key, value] : doc.items()) {
        // Skipping here also keeps get<std::string> from throwing on a number or a nested object.
        if (!value.is_string()) {
            engine::Debug::LogWarning("text table " + origin + ": \"" + key + "\" is not a text; skipped");
            continue;
        }
        table.emplace_back(key, value.get<std::string>());
    }
    return table;
}

std::string FormatText(const std::string& format, const std::vector<std::string>& param) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i + 1);
            // Rules out "{}", on which stoul would throw, and caps the number at three digits:
            // "{123}" gives close - i = 4.
            if (close != std::string::npos && close > i + 1 && close - i <= 4) {
                const std::string digits = format.substr(i + 1, close - i - 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos) {
                    const size_t index = std::stoul(digits);
                    if (index < param.size()) {
                        out += param[index];
                        // The loop's increment then steps past the brace, so inserted text is
                        // never scanned for placeholders itself.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace Orvik
