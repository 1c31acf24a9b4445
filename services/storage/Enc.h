#pragma once
// The kit's cipher: AES-256-CBC with PKCS#7 padding, key and IV from PBKDF2-HMAC-SHA1 (1000 iterations)
// over the password and the UTF-8 salt; the first 32 derived bytes are the key, the next 16 the IV.
// Texts travel as standard Base64. The IV is fixed per (password, salt), so equal texts give equal
// ciphertexts: the encrypted preferences rely on that to find an entry by its enciphered key.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace HyperCasual::Storage {

class Enc {
  public:
    Enc(std::string pass, std::string salt);

    std::string EncryptString(std::string_view text) const;
    // Nothing when the text is not Base64, does not decipher with this key, or has bad padding.
    std::optional<std::string> DecryptString(std::string_view base64) const;

    const std::string& pass() const { return pass_; }
    const std::string& salt() const { return salt_; }

    static std::string ToBase64(std::string_view bytes);
    static std::optional<std::string> FromBase64(std::string_view text);

    static constexpr int kIterations = 1000;

  private:
    std::string pass_;
    std::string salt_;
    std::array<unsigned char, 32> key_{};
    std::array<unsigned char, 16> iv_{};
};

}  // namespace HyperCasual::Storage
