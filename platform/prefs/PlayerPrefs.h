#pragma once
// The engine's preferences as game code sees them: a static facade over the one preferences store of the
// process. Main thread only.
//
// Start-up: the program calls engine::PlayerPrefs::Open(dataFolder, &error) before anything reads a
// preference, and stops with `error` shown when it answers false (the folder is in use or unwritable).
// Before Open (in tests, for example) the facade works on a memory store that keeps nothing.

#include <string>

namespace platform::prefs {
class PrefsStore;
}

namespace engine {

class PlayerPrefs {
  public:
    static bool Open(const std::string& dataFolder, std::string* error);
    // Saves and closes the store (releasing the data folder); the facade goes back to a memory store.
    static void Close();
    static bool IsOpen();

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes every change to disk in one transaction; false (and a logged error) when the disk refused,
    // in which case the changes stay pending and the file keeps its previous content.
    static bool Save();
    // Keeps the stored value of `key` in a file beside the store before the game replaces a value it
    // cannot read; the file's path, or empty when nothing could be kept (see PrefsStore::KeepAside).
    static std::string KeepAside(const std::string& key, const std::string& label);

    static platform::prefs::PrefsStore& store();
};

}  // namespace engine
