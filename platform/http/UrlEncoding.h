#pragma once
// Percent-encoding of values put into an address, so that a value holding "&", "=", blanks or non-ASCII
// text stays one value.

#include <string>

namespace platform::http {

// Every byte except the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX (upper-case hex);
// UTF-8 text is encoded byte by byte.
std::string PercentEncode(const std::string& value);

}  // namespace platform::http
