/*
 * Keeps typed preferences in memory and mirrors them to a SQLite file. Open takes the folder lock,
 * then Load checks the file and copies its rows into values_, which answers the reads from then
 * on. Setters and deletes change values_ at once and note the change in pending_ or
 * deleteAllPending_; Save replays those notes in one transaction and forgets them only after the
 * commit. A damaged file is moved aside and replaced, while a disk problem makes Open fail. A
 * memory store has no database, so its Save has nothing to write.
 */
#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "platform/files/AtomicFile.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileKey.h"
#include "platform/files/PlatformLog.h"

namespace platform::prefs {
namespace {

// These numbers are stored in the kind column, so changing or reusing one would make existing
// files read back wrongly.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// One prepared statement, finalised when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    // Finalising a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalise the same statement a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && stmt_; }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// Runs every statement in sql up to the first failure. A null error is accepted, as the rollback
// in Save passes; the message is allocated by SQLite and has to be freed here.
bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error) *error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

std::string DbError(sqlite3* db) {
    // Copied into a string at once, since the next SQLite call on this connection may overwrite
    // the text.
    return sqlite3_errmsg(db);
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& folder, std::string* error) {
    // The lock comes before any file access and then belongs to the store, so each failing return
    // below gives it up together with the store.
    auto lock = files::DataFolderLock::Acquire(folder, error);
    if (!lock) return nullptr;
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->lock_ = std::move(lock);
    store->path_ = (std::filesystem::path(folder) / kFileName).string();

    std::string why;
    LoadFailure failure = store->Load(&why);
    if (failure == LoadFailure::None) {
        store->MakeFilesPrivate();
        return store;
    }
    // Load may have failed halfway, leaving an open handle and some rows. The file must be closed
    // before it is moved, and db_ nulled so that the destructor does not close it again.
    sqlite3_close(store->db_);
    store->db_ = nullptr;
    store->values_.clear();
    if (failure == LoadFailure::Unavailable) {
        // A full disk or a failing device says nothing about the file: it stays where it is, untouched,
        // and is read again once the disk is usable.
        if (error)
            *error = "the preferences file " + store->path_ + " cannot be used now (" + why +
                     "); it was left as it is. Free some disk space (or check the disk) and start again";
        LogError("preferences file " + store->path_ + " cannot be used now (" + why + "); left it as it is");
        return nullptr;
    }

    // Keep the unreadable file for inspection and start afresh; the game must still start.
    store->movedAside_ = files::MoveAside(store->path_);
    // Going on without the move would only load the same damaged file again.
    if (store->movedAside_.empty()) {
        if (error)
            *error = "the preferences file " + store->path_ + " cannot be read (" + why + ") nor moved aside";
        return nullptr;
    }
    // Both side files must leave the old name, or SQLite would find them next to the new database.
    // The -wal file may hold commits that are not yet in the main file, so it follows it under the
    // matching name; the -shm file is only an index that SQLite can rebuild.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = store->path_ + suffix;
        if (!files::Exists(side)) continue;
        if (std::string(suffix) == "-wal")
            ::rename(side.c_str(), (store->movedAside_ + suffix).c_str());
        else
            files::RemoveFile(side);
    }
    LogError("preferences file " + store->path_ + " could not be read (" + why + "); kept it as " +
             store->movedAside_ + " and started with fresh preferences");
    // The path is free now, so this second Load creates an empty database and its table.
    if (store->Load(&why) != LoadFailure::None) {
        if (error) *error = "cannot create the preferences file " + store->path_ + ": " + why;
        return nullptr;
    }
    store->MakeFilesPrivate();
    return store;
}

void PrefsStore::MakeFilesPrivate() const {
    // SQLite makes its files with the usual permissions; what the game stores is the player's own.
    for (const char* suffix : {"", "-wal", "-shm"}) files::MakePrivate(path_ + suffix);
}

PrefsStore::LoadFailure PrefsStore::Load(std::string* error) {
    // Only what SQLite itself calls "not a database" or "malformed", or a failed integrity check, means
    // the file is damaged; every other failure (full disk, I/O error, no permission, busy) is about the
    // disk or the moment, not about the file.
    auto failed = [&](int code) {
        *error = db_ ? DbError(db_) : "out of memory";
        // The low byte of an extended code is its primary code: SQLITE_IOERR_READ, 266, gives 10
        // (SQLITE_IOERR) and so Unavailable, while SQLITE_CORRUPT_VTAB, 267, gives 11
        // (SQLITE_CORRUPT) and so NotAStore.
        const int primary = code & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? LoadFailure::NotAStore
                                                                     : LoadFailure::Unavailable;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a handle even when opening fails, and it carries the error
    // details; it is null only when memory ran out.
    if (rc != SQLITE_OK) return failed(db_ ? sqlite3_extended_errcode(db_) : rc);
    sqlite3_extended_result_codes(db_, 1);
    // WAL with full sync: a commit is on disk when Save returns and a torn write is rolled back on open.
    if (!Exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error))
        return failed(sqlite3_extended_errcode(db_));
    {
        // The argument stops the check at the first problem found. A sound file gives a single row
        // with the text ok.
        Statement check(db_, "PRAGMA integrity_check(1)");
        if (!check.ok()) return failed(sqlite3_extended_errcode(db_));
        if (sqlite3_step(check.get()) != SQLITE_ROW) return failed(sqlite3_extended_errcode(db_));
        const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
        if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
            *error = verdict ? reinterpret_cast<const char*>(verdict) : "integrity check failed";
            return LoadFailure::NotAStore;
        }
    }
    // The value column has no declared type, so SQLite stores integers, reals and text in it
    // unconverted; kind tells which one to read back.
    if (!Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
              " WITHOUT ROWID",
              error))
        return failed(sqlite3_extended_errcode(db_));
    Statement rows(db_, "SELECT key, kind, value FROM prefs");
    if (!rows.ok()) return failed(sqlite3_extended_errcode(db_));
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        if (!key) continue;
        switch (sqlite3_column_int(rows.get(), 1)) {
            case kInt:
                values_[key] = static_cast<int>(sqlite3_column_int64(rows.get(), 2));
                break;
            case kFloat:
                values_[key] = static_cast<float>(sqlite3_column_double(rows.get(), 2));
                break;
            case kString: {
                const unsigned char* text = sqlite3_column_text(rows.get(), 2);
                // The length comes from SQLite rather than from a terminator, so text with zero
                // bytes inside is read whole. It is asked for after the text, because fetching the
                // text may convert the value and change its size.
                values_[key] = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                           static_cast<size_t>(sqlite3_column_bytes(rows.get(), 2)));
                break;
            }
            default:
                // The entry stays out of values_, but its row remains in the file.
                LogWarning(std::string("preferences: ignoring the entry ") + key + " of an unknown kind");
        }
    }
    // The loop also ends on a read error. Accepting that would pass off a partial set of
    // preferences as complete.
    if (rc != SQLITE_DONE) return failed(sqlite3_extended_errcode(db_));
    return LoadFailure::None;
}

PrefsStore::~PrefsStore() {
    // Runs before the members are destroyed, so the last save still happens under the folder lock.
    // A failure here can only be logged, by Save itself.
    if (db_ && HasPendingChanges()) Save();
    sqlite3_close(db_);
}

// The comparison covers the type as well as the value: replacing int 1 with float 1.0 counts as a
// change and rewrites the row with its new kind.
void PrefsStore::Put(const std::string& key, Value value) {
    // Setting what a key already holds changes nothing on disk: no commit, and no wait for the disk.
    if (auto it = values_.find(key); it != values_.end() && it->second == value) return;
    // The copy for pending_ has to be made first, as the next line moves the value away.
    pending_[key] = value;
    values_[key] = std::move(value);
}

void PrefsStore::SetInt(const std::string& key, int value) {
    Put(key, value);
}
void PrefsStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void PrefsStore::SetString(const std::string& key, std::string value) {
    Put(key, std::move(value));
}

// The typed getters never convert: a key holding a float gives nullopt here, although HasKey
// answers true for it.
std::optional<int> PrefsStore::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
    return std::get<int>(it->second);
}

std::optional<float> PrefsStore::GetFloat(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return std::nullopt;
    return std::get<float>(it->second);
}

std::optional<std::string> PrefsStore::GetString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
}

bool PrefsStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PrefsStore::DeleteKey(const std::string& key) {
    // Everything stored or set is in values_, so a key missing there has nothing to delete.
    if (values_.erase(key) == 0) return;
    // An empty optional marks a deletion and replaces any unsaved value of the key. If the key
    // never reached the disk, the DELETE simply matches no row.
    pending_[key] = std::nullopt;
}

void PrefsStore::DeleteAll() {
    values_.clear();
    // Earlier changes are overtaken by the wipe, while later ones collect in pending_ and are
    // applied after it. SetInt a, DeleteAll, SetInt b, Save thus empties the table and then writes
    // only b.
    pending_.clear();
    deleteAllPending_ = true;
}

// Returns empty for a memory store, an absent key or a failed write. The store itself is not
// changed.
std::string PrefsStore::KeepAside(const std::string& key, const std::string& label) const {
    auto it = values_.find(key);
    if (path_.empty() || it == values_.end()) return {};
    std::string value;
    if (const int* i = std::get_if<int>(&it->second))
        value = std::to_string(*i);
    else if (const float* f = std::get_if<float>(&it->second))
        value = std::to_string(*f);
    else
        value = std::get<std::string>(it->second);
    // Named by what it holds, so reading the same bad value at every start keeps one copy, not hundreds.
    uint64_t hash = 14695981039346656037ull;
    // The cast gives both pointers the same type, which the braced list needs. Each byte is mixed
    // in by xor and multiply, wrapping at 64 bits.
    for (const std::string* part : {&key, static_cast<const std::string*>(&value)})
        for (unsigned char c : *part) hash = (hash ^ c) * 1099511628211ull;
    // Sixteen padded digits and the terminator: a hash of 255 becomes 00000000000000ff.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    // The label becomes part of a file name, so one that fails the check is replaced by a fixed
    // word.
    const std::string name = files::IsSafeFileKey(label) ? label : std::string("value");
    const std::string aside = path_ + ".unreadable-" + name + "-" + hex;
    if (files::Exists(aside)) return aside;
    // The stored key and value as they are in the database, one per line, so they can be put back.
    if (files::FileResult written = files::WriteWholeFile(aside, key + "\n" + value + "\n"); !written) {
        LogError("preferences: could not keep the unreadable value of " + label + ": " + written.error);
        return {};
    }
    return aside;
}

bool PrefsStore::Save(std::string* error) {
    if (!db_ || !HasPendingChanges()) return true;
    std::string why;
    auto fail = [&] {
        // The message must be read before the rollback, which would replace it. pending_ and
        // deleteAllPending_ are left alone, so a later Save tries the same changes again.
        if (why.empty()) why = DbError(db_);
        // Autocommit is off only inside a transaction. After a failed BEGIN, or when SQLite has
        // already rolled back by itself, there is nothing to undo.
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", nullptr);
        LogError("preferences could not be saved to " + path_ + ": " + why);
        if (error) *error = why;
        return false;
    };
    // IMMEDIATE asks for the write lock now, so a busy database is reported before any change is
    // made.
    if (!Exec(db_, "BEGIN IMMEDIATE", &why)) return fail();
    // The wipe must precede the loop, or it would delete the rows the loop has just written.
    if (deleteAllPending_ && !Exec(db_, "DELETE FROM prefs", &why)) return fail();
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.ok() || !remove.ok()) return fail();
    for (const auto& [key, change] : pending_) {
        sqlite3_stmt* s = change ? upsert.get() : remove.get();
        // A statement that has been stepped refuses new bindings until it is reset, and a reset
        // alone keeps the old ones.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (change) {
            if (const int* i = std::get_if<int>(&*change)) {
                sqlite3_bind_int(s, 2, kInt);
                sqlite3_bind_int64(s, 3, *i);
            } else if (const float* f = std::get_if<float>(&*change)) {
                sqlite3_bind_int(s, 2, kFloat);
                // Every float fits exactly in a double, so the cast back in Load restores the same
                // number.
                sqlite3_bind_double(s, 3, *f);
            } else {
                const std::string& text = std::get<std::string>(*change);
                sqlite3_bind_int(s, 2, kString);
                sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(s) != SQLITE_DONE) return fail();
    }
    if (!Exec(db_, "COMMIT", &why)) return fail();
    // Only a successful commit gets here; clearing any earlier would lose the changes when the
    // disk refuses them.
    pending_.clear();
    deleteAllPending_ = false;
    return true;
}

}  // namespace platform::prefs
