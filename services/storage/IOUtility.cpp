#include "services/storage/IOUtility.h"

#include <charconv>
#include <filesystem>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "services/storage/Enc.h"
#include "services/storage/StorageSettings.h"

namespace HyperCasual {
namespace {

using Prefs = IOUtility::PlayerPrefs;

// Strips spaces and tabs only; a line break stays and makes the number parsers refuse the text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool Stored() {
    if (engine::PlayerPrefs::Save()) return true;
    engine::Debug::LogError("Could not store preference value");
    return false;
}

}  // namespace

// The cipher is owned by the static here. The pointer holds until a later call finds a changed
// password or salt and replaces the object, so fetch it for each operation instead of keeping it.
const Storage::Enc* Prefs::Cipher() {
    static std::unique_ptr<Storage::Enc> enc;
    const auto& settings = Storage::StorageSettings::Instance();
    if (!settings.HasPreferencesSecrets()) return nullptr;
    // Settings can be reloaded (tests); the cipher follows them. Comparing is cheap, deriving is not.
    if (!enc || enc->pass() != settings.preferencesPassword || enc->salt() != settings.preferencesSalt)
        enc = std::make_unique<Storage::Enc>(settings.preferencesPassword, settings.preferencesSalt);
    return enc.get();
}

// An empty result means there is no cipher, since even an empty key enciphers to a full block.
std::string Prefs::StoredKeyName(const std::string& key) {
    const Storage::Enc* enc = Cipher();
    return enc ? enc->EncryptString(key) : std::string();
}

std::string Prefs::IntText(int value) {
    return std::to_string(value);
}

// to_chars without a precision ignores the locale and picks the shortest digits that read back as
// the same float: 0.1f gives "0.1".
std::string Prefs::FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The whole text must be a number within int range: " +42 " gives 42, while "42x", "4.5" and
// "3000000000" give nothing.
std::optional<int> Prefs::ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars takes a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Follows the rules of ParseInt, but takes fractions and exponents: "1.5e2" gives 150. It also
// reads "inf" and "nan", which FloatText can write.
std::optional<float> Prefs::ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void Prefs::SetEncryptedString(const std::string& key, const std::string& value) {
    const Storage::Enc* enc = Cipher();
    if (!enc) {
        engine::Debug::LogError("Could not store preference value");
        return;
    }
    // Equal keys encipher to equal names, so setting a key again lands on the same entry.
    engine::PlayerPrefs::SetString(enc->EncryptString(key), enc->EncryptString(value));
}

void Prefs::SetEncryptedInt(const std::string& key, int value) {
    SetEncryptedString(key, IntText(value));
}
void Prefs::SetEncryptedFloat(const std::string& key, float value) {
    SetEncryptedString(key, FloatText(value));
}
void Prefs::SetEncryptedBool(const std::string& key, bool value) {
    SetEncryptedString(key, value ? "1" : "0");
}

bool Prefs::Save() {
    return Stored();
}

bool Prefs::SaveEncryptedString(const std::string& key, const std::string& value) {
    SetEncryptedString(key, value);
    // SetEncryptedString returns nothing, so the cipher is asked for again: without one the answer
    // is false and no disk write is tried.
    return Cipher() && Stored();
}
bool Prefs::SaveEncryptedInt(const std::string& key, int value) {
    return SaveEncryptedString(key, IntText(value));
}
bool Prefs::SaveEncryptedFloat(const std::string& key, float value) {
    return SaveEncryptedString(key, FloatText(value));
}
bool Prefs::SaveEncryptedBool(const std::string& key, bool value) {
    return SaveEncryptedString(key, value ? "1" : "0");
}

std::string Prefs::LoadEncryptedString(const std::string& key, const std::string& defaultValue) {
    const Storage::Enc* enc = Cipher();
    if (!enc) return defaultValue;
    const std::string storedKey = enc->EncryptString(key);
    const std::optional<std::string> stored = engine::PlayerPrefs::store().GetString(storedKey);
    if (!stored) {
        // Our entries are all texts; a number under our key was written by something else.
        if (engine::PlayerPrefs::HasKey(storedKey))
            ReportUnreadable(key, "it is stored as a number, not a text");
        return defaultValue;
    }
    if (stored->empty()) return defaultValue;
    std::optional<std::string> text = enc->DecryptString(*stored);
    if (!text) {
        ReportUnreadable(key, "it does not decipher");
        return defaultValue;
    }
    return *text;
}

int Prefs::LoadEncryptedInt(const std::string& key, int defaultValue) {
    // The default makes the trip as text and is parsed like a stored value; value_or then covers a
    // stored text that is no int.
    return ParseInt(LoadEncryptedString(key, IntText(defaultValue))).value_or(defaultValue);
}

float Prefs::LoadEncryptedFloat(const std::string& key, float defaultValue) {
    return ParseFloat(LoadEncryptedString(key, FloatText(defaultValue))).value_or(defaultValue);
}

bool Prefs::LoadEncryptedBool(const std::string& key, bool defaultValue) {
    const std::string text = LoadEncryptedString(key, defaultValue ? "1" : "0");
    // An empty text gives the default, where the comparison below would make it false.
    if (text.empty()) return defaultValue;
    return text == "1";
}

int Prefs::LoadAndSaveEncryptedInt(const std::string& key, int defaultValue) {
    const int value = LoadEncryptedInt(key, defaultValue);
    // Written even when the value is the default, so a missing or unreadable entry is replaced by
    // it.
    SaveEncryptedInt(key, value);
    return value;
}

float Prefs::LoadAndSaveEncryptedFloat(const std::string& key, float defaultValue) {
    const float value = LoadEncryptedFloat(key, defaultValue);
    SaveEncryptedFloat(key, value);
    return value;
}

bool Prefs::LoadAndSaveEncryptedBool(const std::string& key, bool defaultValue) {
    const bool value = LoadEncryptedBool(key, defaultValue);
    SaveEncryptedBool(key, value);
    return value;
}

std::string Prefs::LoadAndSaveEncryptedString(const std::string& key, const std::string& defaultValue) {
    std::string value = LoadEncryptedString(key, defaultValue);
    // A missing key with an empty default therefore stays missing.
    if (!value.empty()) SaveEncryptedString(key, value);
    return value;
}

bool Prefs::HasEncryptedKey(const std::string& key) {
    const Storage::Enc* enc = Cipher();
    // Looks at the name alone, so true does not promise that the value can be deciphered.
    return enc && engine::PlayerPrefs::HasKey(enc->EncryptString(key));
}

void Prefs::DeleteEncryptedKey(const std::string& key) {
    if (const Storage::Enc* enc = Cipher()) engine::PlayerPrefs::DeleteKey(enc->EncryptString(key));
}

void Prefs::DeleteAll() {
    engine::PlayerPrefs::DeleteAll();
}

void Prefs::ReportUnreadable(const std::string& key, const std::string& why) {
    // Whatever replaces the value later, the unreadable one is on disk first.
    const std::string kept = engine::PlayerPrefs::KeepAside(StoredKeyName(key), key);
    engine::Debug::LogWarning(
        "encrypted preference " + key + " cannot be read (" + why + "); " +
        (kept.empty() ? std::string("no copy could be kept") : "kept its stored value as " + kept) +
        "; using the default");
}

std::optional<std::string> IOUtility::Resources::LoadBytes(const std::string& resourcesPath) {
    if (!engine::Runtime::Current()) return std::nullopt;
    const std::filesystem::path path(resourcesPath);
    // Only the last extension goes: "Data/a.b.json" asks for "Data/a.b". generic_string keeps '/'
    // as the separator on every platform.
    const std::string withoutExtension = path.has_parent_path()
                                             ? (path.parent_path() / path.stem()).generic_string()
                                             : path.stem().generic_string();
    const std::string* text = engine::Resources::Load<std::string>(withoutExtension);
    if (!text) return std::nullopt;
    // The caller gets a copy, independent of the loaded asset.
    return *text;
}

}  // namespace HyperCasual
