#pragma once
// Keys that become file names. A key may never leave its folder: no separators, no "..", not empty; and
// it may not look like one of the folder's own temporary files.

#include <string_view>

namespace platform::files {

bool IsSafeFileKey(std::string_view key);

}  // namespace platform::files
