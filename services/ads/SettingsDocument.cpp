/*
 * Turns the body of the settings answer, a JSON array of rows, into Config entries, and splits
 * comma-separated texts into whole numbers. Parse takes all or nothing: the first row it refuses
 * ends it, with the reason in error and no partial list. The list helpers are as strict, because
 * one bad piece empties the result, and ParseBand rests on ParseSort by asking it for exactly two
 * numbers.
 */
#include "services/ads/AdSettings.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/json/BoundedJson.h"

// The settings document and the lists inside its texts, apart from the rest of the ad layer so the
// fuzzing build can take them alone.
namespace HyperCasual::Ads {

std::optional<SettingAPI> SettingAPI::Parse(const std::string& body, std::string* error) {
    // The error pointer may be null. It is written only on failure, so a success leaves the
    // caller's text as it was.
    auto fail = [&](std::string why) -> std::optional<SettingAPI> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string why;
    // The body alone: pasted into a wrapper, a body like `[], "config": [...]` would pass for an array.
    const nlohmann::json rows = platform::json::ParseBounded(body, &why);
    if (rows.is_discarded()) return fail("the body is not JSON (" + why + ")");
    if (!rows.is_array()) return fail("the body is not a JSON array");
    SettingAPI api;
    api.config.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        const std::string where = "row " + std::to_string(i);
        if (!row.is_object()) return fail(where + " is not an object");
        Config c;
        auto name = row.find("key_name");
        // Checked before the values, because the later messages quote the key.
        if (name == row.end() || !name->is_string() || name->get<std::string>().empty())
            return fail(where + ": key_name must be a non-empty text");
        c.key_name = name->get<std::string>();
        auto text = row.find("string_value");
        // An absent or null value keeps Config's default, while a value of another type refuses
        // the whole document.
        if (text != row.end() && !text->is_null()) {
            if (!text->is_string()) return fail(where + " (" + c.key_name + "): string_value must be a text");
            c.string_value = text->get<std::string>();
        }
        auto number = row.find("int_value");
        if (number != row.end() && !number->is_null()) {
            // The test looks at the JSON type and not the amount, so 3.0 is refused although it is
            // whole.
            if (!number->is_number_integer())
                return fail(where + " (" + c.key_name + "): int_value must be a whole number");
            const auto v = number->get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX)
                return fail(where + " (" + c.key_name + "): int_value out of range");
            c.int_value = static_cast<int>(v);
        }
        auto id = row.find("id");
        if (id != row.end() && id->is_number_integer()) c.id = static_cast<int>(id->get<int64_t>());
        api.config.push_back(std::move(c));
    }
    return api;
}

// "1, 3,2" gives {1, 3, 2}, while "1,,2", "1,x" and "" all give an empty list. A caller therefore
// can't tell an empty text from a malformed one.
std::vector<int> AdSettings::ParseSort(const std::string& text) {
    std::vector<int> order;
    size_t start = 0;
    // The <= lets a trailing comma produce a last, empty piece: in "1," the second round starts at
    // 2, equal to the size, and the empty piece refuses the text. After a normal last piece, start
    // is size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string piece = text.substr(start, comma - start);
        start = comma + 1;
        while (!piece.empty() && piece.front() == ' ') piece.erase(piece.begin());
        while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        int v = 0;
        const char* end = piece.data() + piece.size();
        auto [at, ec] = std::from_chars(piece.data(), end, v);
        // The at != end test refuses "12a", where from_chars stops after 12 without an error; a
        // number too large for int is caught by ec.
        if (piece.empty() || ec != std::errc() || at != end) return {};
        order.push_back(v);
    }
    return order;
}

std::optional<std::pair<int, int>> AdSettings::ParseBand(const std::string& text) {
    const std::vector<int> v = ParseSort(text);
    // "5" and "1,2,3" give no band. The order of the two is not checked, so "9,4" comes back as
    // (9, 4).
    if (v.size() != 2) return std::nullopt;
    return std::make_pair(v[0], v[1]);
}

}  // namespace HyperCasual::Ads
