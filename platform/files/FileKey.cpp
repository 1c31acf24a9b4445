#include "platform/files/FileKey.h"

#include "platform/files/AtomicFile.h"

namespace platform::files {

bool IsSafeFileKey(std::string_view key) {
    if (key.empty() || key == ".") return false;
    if (key.find("..") != std::string_view::npos) return false;
    // A name of the temporary-file form would be swept away as a writer's leftover at the next start.
    if (IsTemporaryFileName(key)) return false;
    for (char c : key) {
        // Both separators, so a data folder copied between systems stays safe; control characters make
        // names that tools and logs cannot show.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace platform::files
