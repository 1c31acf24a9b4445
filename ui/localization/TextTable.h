#pragma once
// One language's text table as the data files hold it (a JSON object of key and text pairs), and the
// filling-in of {0}, {1}... placeholders. Kept apart from the translator so any text can be read without
// a running game.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvik {

using TextTable = std::vector<std::pair<std::string, std::string>>;

// Key and text pairs in file order; nothing (logged, naming `origin`) when the text is not a JSON object.
// Entries whose value is not a text are logged and skipped.
std::optional<TextTable> ParseTextTable(const std::string& text, const std::string& origin);

// `format` with {0}, {1}... (at most three digits) replaced by the matching `param`; a placeholder
// without an argument stays as written.
std::string FormatText(const std::string& format, const std::vector<std::string>& param);

}  // namespace Orvik
