#pragma once
// The kit's input/output helpers: the encrypted preferences store and resource bytes.
//
// Encrypted preferences: both key and value are enciphered (Enc with the preferences password and salt)
// and kept in the engine's preferences. Value texts: ints in decimal, floats in their shortest round-trip
// text, bools as "1"/"0", records as their JSON. Set* only changes memory; Save* and Save() also write to
// disk, so callers that change several values use Set* and one Save().
//
// Records for Set/LoadEncryptedObject provide, found by argument-dependent lookup:
//   std::string ToJson(const T&);  bool FromJson(std::string_view json, T&);  // false: not a T

#include <optional>
#include <string>
#include <string_view>

namespace HyperCasual::Storage {
class Enc;
}

namespace HyperCasual {

class IOUtility {
  public:
    class PlayerPrefs {
      public:
        static void SetEncryptedString(const std::string& key, const std::string& value);
        static void SetEncryptedInt(const std::string& key, int value);
        static void SetEncryptedFloat(const std::string& key, float value);
        static void SetEncryptedBool(const std::string& key, bool value);
        template <class T>
        static void SetEncryptedObject(const std::string& key, const T& value) {
            SetEncryptedString(key, ToJson(value));
        }

        // Set, then write to disk. False when the disk refused ("Could not store preference value" is
        // logged); the value stays set for this session and is written by the next successful save.
        static bool SaveEncryptedString(const std::string& key, const std::string& value);
        static bool SaveEncryptedInt(const std::string& key, int value);
        static bool SaveEncryptedFloat(const std::string& key, float value);
        static bool SaveEncryptedBool(const std::string& key, bool value);
        template <class T>
        static bool SaveEncryptedObject(const std::string& key, const T& value) {
            SetEncryptedObject(key, value);
            return Save();
        }
        static bool Save();

        // Missing, empty or undecipherable entries answer the default; so do texts that do not parse. An
        // entry that is there but cannot be read is first kept in a file beside the preferences (logged),
        // so whatever the game saves in its place next never costs the only copy.
        static std::string LoadEncryptedString(const std::string& key, const std::string& defaultValue = "");
        static int LoadEncryptedInt(const std::string& key, int defaultValue = 0);
        static float LoadEncryptedFloat(const std::string& key, float defaultValue = 0.0f);
        // Only "1" reads as true; any other stored text reads as false.
        static bool LoadEncryptedBool(const std::string& key, bool defaultValue = false);
        // Nothing when the entry is missing, empty, or not a record of this type.
        template <class T>
        static std::optional<T> LoadEncryptedObject(const std::string& key) {
            const std::string text = LoadEncryptedString(key, "");
            if (text.empty()) return std::nullopt;
            T value{};
            if (!FromJson(std::string_view(text), value)) {
                ReportUnreadable(key, "it is not the expected record");
                return std::nullopt;
            }
            return value;
        }

        static int LoadAndSaveEncryptedInt(const std::string& key, int defaultValue = 0);
        static float LoadAndSaveEncryptedFloat(const std::string& key, float defaultValue = 0.0f);
        static bool LoadAndSaveEncryptedBool(const std::string& key, bool defaultValue = false);
        // Writes back only a non-empty result.
        static std::string LoadAndSaveEncryptedString(const std::string& key,
                                                      const std::string& defaultValue = "");

        static bool HasEncryptedKey(const std::string& key);
        static void DeleteEncryptedKey(const std::string& key);
        // Every engine preference, plain ones too.
        static void DeleteAll();

        // The preferences cipher; null when the secrets are not configured.
        static const Storage::Enc* Cipher();
        // The engine preference name under which `key` is stored.
        static std::string StoredKeyName(const std::string& key);

        static std::string IntText(int value);
        static std::string FloatText(float value);
        static std::optional<int> ParseInt(std::string_view text);
        static std::optional<float> ParseFloat(std::string_view text);

      private:
        // Keeps the stored value aside and logs it; the caller then answers the default.
        static void ReportUnreadable(const std::string& key, const std::string& why);
    };

    class Resources {
      public:
        // The bytes of the text asset at the path with its extension dropped ("Data/table.json" loads
        // "Data/table"); nothing when there is none. Text assets are data assets of type std::string.
        static std::optional<std::string> LoadBytes(const std::string& resourcesPath);
    };
};

}  // namespace HyperCasual
