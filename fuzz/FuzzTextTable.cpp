// A language's text table: any text gives a table or a logged refusal, and filling in a table's texts
// never goes wrong; with nothing to fill in, a text stays exactly as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "ui/localization/TextTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto table = Orvik::ParseTextTable(text, "fuzz");
    if (!table) return 0;
    for (const auto& [key, value] : *table) {
        if (Orvik::FormatText(value, {}) != value) std::abort();
        // Arguments that hold braces themselves are put in as they are, never read again.
        const std::string filled = Orvik::FormatText(value, {"{1}", "", key});
        if (filled.size() > value.size() * 3 + key.size() * value.size()) std::abort();
    }
    // The key itself as a format, as Loc does for a key the table lacks.
    Orvik::FormatText(text, {"a", "b"});
    return 0;
}
