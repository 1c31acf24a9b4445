/*
 * Turns a tagged string into plain text plus a list of coloured byte ranges, then picks the colour
 * of each glyph from them. Parse rebuilds spans_ for every new string, and GlyphColor reads them
 * at drawing time, so span offsets and clusters both count bytes of the string without its tags.
 */
#include "engine/ui/RichText.h"

#include <string_view>

namespace engine {

namespace {
bool NamedColor(std::string_view name, Color& out) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", Color::white()},        {"black", Color::black()},      {"red", Color::red()},
        {"green", Color::green()},        {"blue", Color::blue()},        {"yellow", Color::yellow()},
        {"orange", Color::Hex(0xFFA500)}, {"grey", Color::gray()},        {"gray", Color::gray()},
        {"cyan", Color(0, 1, 1, 1)},      {"magenta", Color(1, 0, 1, 1)},
    };
    for (const Named& n : kNames)
        if (n.name == name) {
            out = n.color;
            return true;
        }
    return false;
}

bool ParseColorValue(std::string_view value, Color& out) {
    // The size check keeps a lone quote from counting as a pair; 'red' with its quotes has size 5
    // and becomes substr(1, 3).
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return Color::TryParseHtml(std::string(value), out);
    return NamedColor(value, out);
}
}  // namespace

void RichText::Parse(const std::string& source, std::string& plain) {
    plain.clear();
    spans_.clear();
    std::vector<Color> stack;
    uint32_t spanStart = 0;
    // Must run before the stack changes, because it gives the text so far the colour on top. In
    // "abcd" with red around bcd and blue nested around c, the spans are [1,2) red, [2,3) blue,
    // [3,4) red.
    auto closeSpan = [&] {
        if (!stack.empty() && plain.size() > spanStart)
            spans_.push_back({spanStart, static_cast<uint32_t>(plain.size()), stack.back()});
        spanStart = static_cast<uint32_t>(plain.size());
    };
    size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '<') {
            const size_t close = source.find('>', i + 1);
            if (close != std::string::npos) {
                const std::string_view tag(source.data() + i + 1, close - i - 1);
                Color c;
                if (tag.starts_with("color=") && ParseColorValue(tag.substr(6), c)) {
                    closeSpan();
                    stack.push_back(c);
                    i = close + 1;
                    continue;
                }
                if (tag == "/color" && !stack.empty()) {
                    closeSpan();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
                if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copies one character only, so a real tag right after a stray '<' is still recognised.
        plain.push_back(source[i]);
        ++i;
    }
    closeSpan();
}

Color RichText::GlyphColor(uint32_t cluster) const {
    for (const Span& s : spans_)
        if (cluster >= s.begin && cluster < s.end) {
            Color c = s.color;
            // The label's alpha still fades tagged text: 0.5 in the tag times 0.5 on the label
            // gives 0.25.
            c.a *= color.a;
            return c;
        }
    return color;
}

}  // namespace engine
