// The stored-value decoder and the cipher: any stored text deciphers or is refused without harm, any
// value enciphers and comes back as it was, and value texts that parse print back to the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/storage/Enc.h"
#include "services/storage/IOUtility.h"

using HyperCasual::IOUtility;
using HyperCasual::Storage::Enc;

namespace {
const Enc& Cipher() {
    static const Enc enc("FuzzPassword0123456789ab", "FuzzSalt0123456789abcdef");
    return enc;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // A stored text from the preferences or a file, as found.
    (void)Enc::FromBase64(text);
    (void)Cipher().DecryptString(text);

    // Any value survives the way to the store and back.
    const std::string stored = Cipher().EncryptString(text);
    const auto back = Cipher().DecryptString(stored);
    if (!back || *back != text) std::abort();
    const auto bytes = Enc::FromBase64(Enc::ToBase64(text));
    if (!bytes || *bytes != text) std::abort();

    // Value texts: what parses prints back to the same value.
    if (const auto i = IOUtility::PlayerPrefs::ParseInt(text))
        if (IOUtility::PlayerPrefs::ParseInt(IOUtility::PlayerPrefs::IntText(*i)) != i) std::abort();
    if (const auto f = IOUtility::PlayerPrefs::ParseFloat(text); f && std::isfinite(*f))
        if (IOUtility::PlayerPrefs::ParseFloat(IOUtility::PlayerPrefs::FloatText(*f)) != f) std::abort();
    return 0;
}
