/*
 * Checks the text cipher by itself and then the stored data against the OpenSSL command-line tool,
 * so that a mistake made alike in enciphering and deciphering cannot pass unnoticed. For the
 * second part a value is saved through the normal interface, its raw text is fetched from the
 * preferences or the file, and the tool deciphers it with a key it derives itself from password
 * and salt. Those tests need an openssl program on the path that has the kdf command.
 */
#include "services/storage/Enc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/files/AtomicFile.h"
#include "services/storage/IOUtility.h"
#include "services/storage/ObjectStorage.h"
#include "tests/services/storage/StorageFixture.h"

using HyperCasual::IOUtility;
using HyperCasual::Storage::Enc;
using HyperCasual::Storage::ObjectStorage;
using HyperCasual::Storage::StorageSettings;

namespace {

// Goes through unsigned char because a plain char may be signed: 0xfb would then be negative and
// index before the digits. Here it gives 15 and 11, "fb".
std::string Hex(std::string_view bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

// Returns what the command wrote to standard output. A failed start gives an empty string and the
// exit status is not looked at, so callers judge by the text.
std::string Run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
    return out;
}

// Key and IV as the OpenSSL command-line tool derives them, independently of our code: 48 bytes of
// PBKDF2-HMAC-SHA1, 1000 iterations; hex-encoded inputs keep the shell out of the way.
std::pair<std::string, std::string> DeriveWithOpenSsl(const std::string& pass, const std::string& salt) {
    // Error output is merged in, so that a failing tool's message can be handed back to the
    // caller.
    std::string out = Run("openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt hexpass:" + Hex(pass) +
                          " -kdfopt hexsalt:" + Hex(salt) + " -kdfopt iter:1000 PBKDF2 2>&1");
    std::string hex;
    // The tool prints the bytes with separators between them; keeping just the hex digits leaves
    // one plain run of them.
    for (char c : out)
        if (std::isxdigit(static_cast<unsigned char>(c))) hex += static_cast<char>(std::tolower(c));
    // 48 bytes are 96 digits: the first 64 are the 32-byte AES-256 key, the other 32 the 16-byte
    // IV. For any other length the key is empty and the second string carries the tool's output.
    if (hex.size() != 96) return {"", out};
    return {hex.substr(0, 64), hex.substr(64)};
}

std::string DecryptWithOpenSsl(const std::string& base64, const std::string& pass, const std::string& salt,
                               const std::string& scratch) {
    auto [key, iv] = DeriveWithOpenSsl(pass, salt);
    EXPECT_FALSE(key.empty()) << "openssl kdf said: " << iv;
    { std::ofstream(scratch) << base64; }
    // The stream above was a temporary, so the scratch file is flushed and closed before the tool
    // opens it. The -A option takes the Base64 as a single line.
    return Run("openssl enc -d -aes-256-cbc -K " + key + " -iv " + iv + " -base64 -A -in " + scratch);
}

}  // namespace

TEST(Enc, RoundTripsAndIsDeterministicPerPasswordAndSalt) {
    Enc enc("password", "salty");
    // The lengths sit around the block size of 16: nothing, one byte, and exactly 16, where the
    // padding adds a whole further block.
    for (const std::string& text : std::vector<std::string>{"", "3", "CurrentLevel", "exactly sixteen!",
                                                            "日本語のテキスト", std::string(1000, 'z')}) {
        const std::string cipher = enc.EncryptString(text);
        EXPECT_EQ(enc.DecryptString(cipher), text);
        EXPECT_EQ(cipher, enc.EncryptString(text)) << "fixed IV: same text, same cipher";
    }
    EXPECT_NE(enc.EncryptString("BestScore"), enc.EncryptString("CurrentScore"));
    EXPECT_NE(enc.EncryptString("x"), Enc("password", "other salt").EncryptString("x"));
}

TEST(Enc, TextsThatAreNotOurCipherDoNotDecrypt) {
    Enc enc("password", "salty");
    const std::string valid = enc.EncryptString("secret value");
    // The cut text shows the length rule: 12 characters encipher to one block of 16 bytes, 24
    // Base64 characters. Without the last four, 20 remain, which decode to 15 bytes and so to no
    // whole block.
    const std::string cases[] = {
        "",
        "not base64 at all!",
        "QUJD",                                                 // Base64, but 3 bytes
        valid.substr(0, valid.size() - 4),                      // cut short
        Enc("another", "salty").EncryptString("secret value"),  // other key: the padding does not check
        valid + "====",
        "QUJDRA=A",
    };
    for (const std::string& c : cases) EXPECT_FALSE(enc.DecryptString(c).has_value()) << c;
}

TEST(Enc, Base64IsTheStandardAlphabetWithPadding) {
    EXPECT_EQ(Enc::ToBase64(""), "");
    EXPECT_EQ(Enc::ToBase64("f"), "Zg==");
    EXPECT_EQ(Enc::ToBase64("fo"), "Zm8=");
    EXPECT_EQ(Enc::ToBase64("foo"), "Zm9v");
    // These bytes give the six-bit groups 62, 63 and 60, which brings in both special characters,
    // '+' and '/', next to '8'.
    EXPECT_EQ(Enc::ToBase64("\xfb\xff"), "+/8=");
    EXPECT_EQ(Enc::FromBase64("+/8="), "\xfb\xff");
    EXPECT_FALSE(Enc::FromBase64("-_8=").has_value()) << "URL-safe alphabet is not ours";
}

class StoredFormat : public testing_support::StorageTest {};

TEST_F(StoredFormat, AStoredPreferenceDecryptsWithTheOpenSslToolUsingTheShippedSecrets) {
    IOUtility::PlayerPrefs::SaveEncryptedInt("CurrentLevel", 3);
    const auto& settings = StorageSettings::Instance();
    ASSERT_EQ(settings.preferencesPassword.size(), 24u);
    ASSERT_EQ(settings.preferencesSalt.size(), 24u);

    // Find the entry as it sits in the engine preferences: one string under an enciphered name.
    const std::string storedName = IOUtility::PlayerPrefs::StoredKeyName("CurrentLevel");
    // Reads past the encrypted interface, so the value is still the cipher text.
    const std::string storedValue = engine::PlayerPrefs::GetString(storedName, "");
    ASSERT_FALSE(storedValue.empty());
    const std::string scratch = data / "scratch.b64";
    EXPECT_EQ(DecryptWithOpenSsl(storedName, settings.preferencesPassword, settings.preferencesSalt, scratch),
              "CurrentLevel");
    EXPECT_EQ(
        DecryptWithOpenSsl(storedValue, settings.preferencesPassword, settings.preferencesSalt, scratch),
        "3");
}

TEST_F(StoredFormat, AnObjectStorageFileDecryptsWithTheOpenSslToolUsingTheFolderNameAsSalt) {
    ASSERT_TRUE(ObjectStorage::Default().SaveText("Doc", R"({"keys":["a"],"values":["1"]})"));
    const auto& settings = StorageSettings::Instance();
    ASSERT_EQ(settings.objectStoragePassword.size(), 20u);
    // A missing file becomes an empty string and stops the test at the next check.
    const std::string file = platform::files::ReadWholeFile(data / "ObjectStorage/Doc").value_or("");
    ASSERT_FALSE(file.empty());
    // The file content goes to the tool as it is, so it must be bare Base64 with no header around
    // it.
    EXPECT_EQ(DecryptWithOpenSsl(file, settings.objectStoragePassword, "ObjectStorage", data / "scratch.b64"),
              R"({"keys":["a"],"values":["1"]})");
}
