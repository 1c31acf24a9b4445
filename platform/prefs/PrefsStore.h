#pragma once
// The engine's persistent preferences: ints, floats and strings by key, in one SQLite file in the data
// folder. Values live in memory while the game runs; Save() writes every change since the last save in
// one committed transaction, so a crash or a full disk leaves the file with the old or the new values.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;

namespace platform::files {
class DataFolderLock;
}

namespace platform::prefs {

class PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens or creates the store in `folder` and takes the folder's lock for the store's lifetime. A file
    // that is not a database, or fails its integrity check, is moved aside (kept), logged, and replaced by
    // a fresh store. Null when the folder is in use by another process or cannot be written, or when the
    // file cannot be used now (a full disk, an I/O error): then every file is left as it was; `error`
    // says which, in words a player can act on.
    static std::unique_ptr<PrefsStore> Open(const std::string& folder, std::string* error);
    // A store that keeps nothing after the process ends.
    static std::unique_ptr<PrefsStore> OpenInMemory();
    // Saves what is pending.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    // Nothing when the key is missing or holds another kind of value.
    std::optional<int> GetInt(const std::string& key) const;
    std::optional<float> GetFloat(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the stored value of `key` (a text, or a number as its text) to a file beside the database,
    // named after `label`, before the game replaces a value it cannot read. The same value is kept only
    // once. Answers the file's path; empty for a memory store, a missing key, or when the write failed.
    std::string KeepAside(const std::string& key, const std::string& label) const;

    // Commits every change since the last save. On failure the file keeps its previous content, the
    // changes stay pending for the next save, and the error is answered and logged.
    bool Save(std::string* error = nullptr);
    bool HasPendingChanges() const { return deleteAllPending_ || !pending_.empty(); }

    // The database file; empty for a memory store.
    const std::string& path() const { return path_; }
    // Where an unreadable file found at open was moved; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }

  private:
    using Value = std::variant<int, float, std::string>;
    PrefsStore() = default;
    enum class LoadFailure { None, NotAStore, Unavailable };
    LoadFailure Load(std::string* error);
    void MakeFilesPrivate() const;
    void Put(const std::string& key, Value value);

    sqlite3* db_ = nullptr;
    std::unique_ptr<files::DataFolderLock> lock_;
    std::string path_;
    std::string movedAside_;
    std::unordered_map<std::string, Value> values_;
    // Changes since the last save; an empty optional is a deletion.
    std::unordered_map<std::string, std::optional<Value>> pending_;
    bool deleteAllPending_ = false;
};

}  // namespace platform::prefs
