#include "platform/json/BoundedJson.h"

#include <algorithm>

namespace platform::json {

std::string CheckBounds(std::string_view text, const Limits& limits) {
    if (text.size() > limits.maxBytes)
        return std::to_string(text.size()) + " bytes, more than the " + std::to_string(limits.maxBytes) +
               " allowed";
    // The brackets outside strings give the nesting; for any text the parser accepts this is exact.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limits.maxDepth)
                return "nested deeper than " + std::to_string(limits.maxDepth) + " levels at byte " +
                       std::to_string(i);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

std::string DescribeScalarText(std::string_view text) {
    constexpr size_t kShown = 40;
    size_t shown = std::min(text.size(), kShown);
    // Cut between characters, never inside one (the parser has made sure the text is UTF-8).
    while (shown < text.size() && shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80)
        --shown;
    std::string out = "\"";
    for (size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Control characters would break the line apart.
        out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
    if (shown < text.size()) out += "...";
    return out + "\"";
}

}  // namespace platform::json
