/*
 * Turns text into Base64 of its AES-256-CBC ciphertext and back. The constructor derives key and
 * IV once; both directions only read them, so one object serves any number of calls. Encryption
 * pads, enciphers and then encodes. Decryption takes the reverse path and answers nothing at the
 * first stage that fails. The Base64 helpers are static and need no key.
 */
#include "services/storage/Enc.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace HyperCasual::Storage {
namespace {

// Lets unique_ptr release the OpenSSL context on every way out, including the early returns in
// DecryptString.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet: 'a' gives 26 and '0' gives 52. -1 marks a character outside it, '='
// included, so FromBase64 has to handle padding before it calls this.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

Enc::Enc(std::string pass, std::string salt) : pass_(std::move(pass)), salt_(std::move(salt)) {
    // One derivation fills key and IV together. Changing the iteration count or the split makes
    // texts stored earlier undecipherable.
    unsigned char derived[48];
    PKCS5_PBKDF2_HMAC_SHA1(pass_.data(), static_cast<int>(pass_.size()),
                           reinterpret_cast<const unsigned char*>(salt_.data()),
                           static_cast<int>(salt_.size()), kIterations, sizeof derived, derived);
    std::copy(derived, derived + 32, key_.begin());
    std::copy(derived + 32, derived + 48, iv_.begin());
}

std::string Enc::EncryptString(std::string_view text) const {
    CipherContext ctx(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 16 bytes, so 5 bytes become 16 and 16 become 32.
    std::vector<unsigned char> out(text.size() + 16);
    int n = 0, tail = 0;
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key_.data(), iv_.data());
    EVP_EncryptUpdate(ctx.get(), out.data(), &n, reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
    // The padded last block goes right behind the n bytes already written; for a 5-byte text n is
    // 0 and tail is 16.
    EVP_EncryptFinal_ex(ctx.get(), out.data() + n, &tail);
    return ToBase64(
        std::string_view(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n + tail)));
}

std::optional<std::string> Enc::DecryptString(std::string_view base64) const {
    std::optional<std::string> bytes = FromBase64(base64);
    // Padding gives even an empty text one full block, so no other length can come from
    // EncryptString.
    if (!bytes || bytes->empty() || bytes->size() % 16 != 0) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new());
    std::vector<unsigned char> out(bytes->size() + 16);
    int n = 0, tail = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key_.data(), iv_.data()) != 1)
        return std::nullopt;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &n, reinterpret_cast<const unsigned char*>(bytes->data()),
                          static_cast<int>(bytes->size())) != 1)
        return std::nullopt;
    // The padding is checked here, which is where a text enciphered with another key usually
    // fails.
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + n, &tail) != 1) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n + tail));
}

std::string Enc::ToBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Without the cast, a byte above 127 would be sign-extended where char is signed and spoil the
    // other bits of v.
    auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (const size_t rest = bytes.size() - i; rest > 0) {
        // One or two bytes are left. A lone 'A' (65) gives v = 0x410000, sextets 16 and 16, and so
        // "QQ==".
        const unsigned v = (at(i) << 16) | (rest == 2 ? at(i + 1) << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Enc::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int s[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only in the last two places of the final group; any other '=' is
            // refused.
            if (c == '=' && last && k >= 2) {
                s[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) return std::nullopt;  // data after padding
            s[k] = Sextet(c);
            if (s[k] < 0) return std::nullopt;
        }
        const unsigned v = (s[0] << 18) | (s[1] << 12) | (s[2] << 6) | s[3];
        out += static_cast<char>((v >> 16) & 255);
        // Each '=' drops one byte of the group: "QQ==" yields just 'A'.
        if (pad < 2) out += static_cast<char>((v >> 8) & 255);
        if (pad < 1) out += static_cast<char>(v & 255);
    }
    return out;
}

}  // namespace HyperCasual::Storage
