/*
 * Encodes a value byte by byte, read as unsigned so that bytes above 0x7F index the hex table
 * correctly.
 */
#include "platform/http/UrlEncoding.h"

namespace platform::http {

std::string PercentEncode(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (unsigned char c : value) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alnum || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // High four bits first: a blank (0x20) becomes %20, and 0xC3 becomes %C3.
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace platform::http
