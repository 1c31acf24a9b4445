/*
 * Keeps players, sessions, statistics and new-account counters in one SQLite file, behind one
 * connection per store. Opening applies the schema, runs an integrity check and, when the file
 * itself proves damaged, moves it aside and starts again. Later calls take the mutex first, then
 * run short-lived prepared statements on the shared connection; the two writing calls wrap their
 * work in one transaction and roll it back on failure. SQLite result codes are folded into store
 * statuses, which separate trouble worth retrying from the rest. Text in UTC carries the times, so
 * SQL can compare them as strings.
 */
#include "platform/backend/SqliteBackendStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/files/AtomicFile.h"
#include "platform/files/PlatformLog.h"

namespace platform::backend {
namespace {

// Times are kept as ISO 8601 text in UTC, which sorts like the time itself.
std::string Iso8601(int64_t seconds) {
    // The fixed width and the order from year down to second make string order match time order
    // for four-digit years, which the session age check in SQL relies on.
    const auto t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Reads back what Iso8601 wrote. Text that does not parse gives 0, the same value as the epoch
// itself. timegm takes the fields as UTC, where mktime would shift them by the local time zone.
int64_t FromIso8601(const std::string& text) {
    std::tm utc{};
    if (!strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc)) return 0;
    return static_cast<int64_t>(timegm(&utc));
}

// A database that is busy, full or cannot be written just now; the caller may try again later.
bool IsTransient(int code) {
    // Extended codes keep the primary code in their low byte, so the mask lets one case cover a
    // whole family: SQLITE_IOERR_FSYNC is 1034, and 1034 & 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_NOMEM:
            return true;
        default:
            return false;
    }
}

// Owns one prepared statement and finalizes it at the end of the scope. A failed prepare is not
// reported at once: stmt_ stays null, binding has no effect, and the first Step answers the stored
// code, so callers need only check Step. Must end before the connection is closed.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& Bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be bound, as
        // SessionPlayer does with its formatted time.
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, int64_t value) {
        sqlite3_bind_int64(stmt_, i, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or the error code (also when the statement did not prepare).
    int Step() {
        // Null with SQLITE_OK is what SQLite gives for SQL that holds no statement; it is turned
        // into an error so that callers do not take it for success.
        if (!stmt_) return code_ == SQLITE_OK ? SQLITE_ERROR : code_;
        code_ = sqlite3_step(stmt_);
        // The extended code belongs to the connection, not the statement, so it has to be read
        // before another call on the same connection replaces it.
        if (code_ != SQLITE_ROW && code_ != SQLITE_DONE) code_ = sqlite3_extended_errcode(db_);
        return code_;
    }
    // A statement that has been stepped refuses new bindings until it is reset. Clearing them as
    // well means that a parameter left out next time is NULL rather than the previous row's value.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string Text(int col) const {
        // The pointer is SQLite's own and lasts only until the next step or finalize, hence the
        // copy into a string. SQL NULL becomes an empty string.
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        return t ? reinterpret_cast<const char*>(t) : "";
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

// Answers the SQLite result code; the message goes to `error`.
int Exec(sqlite3* db, const char* sql, std::string* error) {
    // SQLite allocates the message, so it is freed here on both paths; freeing null does nothing.
    // Several statements may stand in `sql`, and the first that fails ends the run.
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK && error) *error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return code == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(db);
}

// Runs at each open: IF NOT EXISTS leaves existing tables alone, and synchronous has to be set
// again because it holds for a connection, not for the file. players.id is an alias of the rowid,
// which is what lets Login read a new id from the last insert. UNIQUE on sessions.player_id is
// what limits a player to one session.
const char* kSchema =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, device_id TEXT NOT NULL UNIQUE,"
    " title_id TEXT NOT NULL, device_model TEXT NOT NULL, os TEXT NOT NULL, created_at TEXT NOT NULL,"
    " last_login_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sessions (token_digest TEXT PRIMARY KEY, player_id INTEGER NOT NULL UNIQUE,"
    " created_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS statistics (player_id INTEGER NOT NULL, name TEXT NOT NULL,"
    " value INTEGER NOT NULL, updated_at TEXT NOT NULL, PRIMARY KEY (player_id, name));"
    "CREATE TABLE IF NOT EXISTS account_creations (address_digest TEXT NOT NULL,"
    " window_start INTEGER NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (address_digest, window_start));";

// NotADatabase also covers a damaged database, and it is the one value that permits moving the
// file aside. Other means the file may be sound and has to stay in place.
enum class OpenFailure { None, NotADatabase, Other };

// Answers a ready connection owned by the caller, or null with `error` and `failure` set. The
// failure starts as Other, so an early return does not mark the file as damaged.
sqlite3* OpenDatabase(const std::string& path, std::string* error, OpenFailure* failure) {
    *failure = OpenFailure::Other;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        *error = db ? sqlite3_errmsg(db) : "out of memory";
        // SQLite may hand out a connection even when opening fails, for its error message, and it
        // still has to be closed.
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 2000 ms for a lock held by another process before a call answers SQLITE_BUSY.
    sqlite3_busy_timeout(db, 2000);
    std::string why;
    int code = Exec(db, kSchema, &why);
    bool damaged = (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
    if (code == SQLITE_OK) {
        // Sound files give a single row "ok"; otherwise the first row describes a problem. The
        // statement lives in this block so that it is finalized before sqlite3_close below, which
        // would refuse to close a connection with a statement still open.
        Statement check(db, "PRAGMA quick_check");
        code = check.Step();
        if (code == SQLITE_ROW && check.Text(0) != "ok") {
            damaged = true;
            why = "integrity check failed: " + check.Text(0);
        } else if (code != SQLITE_ROW) {
            damaged = (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
            why = sqlite3_errmsg(db);
        } else {
            code = SQLITE_OK;
        }
    }
    if (code != SQLITE_OK || damaged) {
        *error = why;
        *failure = damaged ? OpenFailure::NotADatabase : OpenFailure::Other;
        sqlite3_close(db);
        return nullptr;
    }
    *failure = OpenFailure::None;
    return db;
}

// Meant for codes already known to be failures: anything not transient, even SQLITE_DONE, comes
// out as Failed.
StoreStatus StatusOf(int code) {
    return IsTransient(code) ? StoreStatus::Unavailable : StoreStatus::Failed;
}

}  // namespace

// The mutex guards more than single calls: a transaction, the last error and the last inserted
// rowid all belong to the connection, so another thread in between would mix them up.
struct SqliteBackendStore::Impl {
    std::string path;
    sqlite3* db = nullptr;
    // One connection, shared by the server's threads; SQLite serialises other processes on the file.
    std::mutex mutex;

    // A failed Open destroys this with db still null, which sqlite3_close accepts.
    ~Impl() { sqlite3_close(db); }

    // The result is dropped on purpose: after some errors SQLite has already ended the transaction
    // itself, and ROLLBACK then only reports that none is active.
    void Rollback() { Exec(db, "ROLLBACK", nullptr); }
};

SqliteBackendStore::SqliteBackendStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
SqliteBackendStore::~SqliteBackendStore() = default;

std::unique_ptr<SqliteBackendStore> SqliteBackendStore::Open(const std::string& path, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    std::string why;
    OpenFailure failure = OpenFailure::None;
    impl->db = OpenDatabase(path, &why, &failure);
    if (!impl->db && failure == OpenFailure::NotADatabase && files::Exists(path)) {
        const std::string aside = files::MoveAside(path);
        if (!aside.empty()) {
            // The shared-memory index can go, as SQLite rebuilds it from the log. The write-ahead
            // log may hold committed pages, so it follows the database under the name SQLite would
            // look for beside the moved file.
            files::RemoveFile(path + "-shm");
            ::rename((path + "-wal").c_str(), (aside + "-wal").c_str());
            LogError("backend database " + path + " could not be read (" + why + "); kept it as " + aside +
                     " and started a fresh one");
            impl->db = OpenDatabase(path, &why, &failure);
        }
    }
    if (!impl->db) {
        // A full disk or an I/O error: the file is left as it is, to be opened again once space is back.
        if (error) *error = "cannot open the backend database " + path + ": " + why;
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<SqliteBackendStore>(new SqliteBackendStore(std::move(impl)));
}

// Finds or creates the player for a device and gives it a new session, all in one transaction: an
// account is not left behind without its session. NotFound and Limited are ordinary answers that
// also roll back.
LoginOutcome SqliteBackendStore::Login(const LoginRecord& record) {
    sqlite3* db = impl_->db;
    std::lock_guard lock(impl_->mutex);
    LoginOutcome out;
    const std::string now = Iso8601(record.now);
    auto fail = [&](int code, const char* what) {
        impl_->Rollback();
        out.status = StatusOf(code);
        out.error = std::string(what) + ": " + sqlite3_errmsg(db);
        return out;
    };
    // IMMEDIATE takes the write lock before the lookup. With a plain BEGIN two processes could
    // both find the device missing and then both try to add it.
    if (int code = Exec(db, "BEGIN IMMEDIATE", nullptr); code != SQLITE_OK)
        return fail(code, "cannot begin the login");
    {
        Statement find(db, "SELECT id FROM players WHERE device_id = ?1");
        find.Bind(1, record.body.deviceId);
        const int code = find.Step();
        if (code == SQLITE_ROW)
            out.playerId = find.Int(0);
        else if (code != SQLITE_DONE)
            return fail(code, "cannot look up the device");
    }
    // Rowids given by SQLite start at 1, so 0 can stand for a device that was not found.
    if (out.playerId == 0) {
        if (!record.body.createAccount) {
            impl_->Rollback();
            out.status = StoreStatus::NotFound;
            return out;
        }
        if (record.accountsPerWindow > 0 && record.accountWindowSeconds > 0) {
            // Rounds down to the start of a fixed window: with now 1000 and windows of 300
            // seconds, 1000 - 100 gives 900, shared by all logins from 900 to 1199. Older windows
            // are deleted for every address, which keeps the table small.
            const int64_t window = record.now - record.now % record.accountWindowSeconds;
            Statement prune(db, "DELETE FROM account_creations WHERE window_start < ?1");
            prune.Bind(1, window);
            if (int code = prune.Step(); code != SQLITE_DONE) return fail(code, "cannot count new accounts");
            Statement count(
                db,
                "INSERT INTO account_creations (address_digest, window_start, count) VALUES (?1, ?2, 1)"
                " ON CONFLICT (address_digest, window_start) DO UPDATE SET count = count + 1"
                " RETURNING count");
            count.Bind(1, record.clientAddressDigest).Bind(2, window);
            // One step is enough: SQLite finishes the write before it returns the first RETURNING
            // row, which holds the count with this attempt included.
            if (int code = count.Step(); code != SQLITE_ROW) return fail(code, "cannot count new accounts");
            // With a limit of 3 the fourth attempt counts 4 and is refused; the rollback puts the
            // stored count back to 3, so refused attempts do not add up.
            if (count.Int(0) > record.accountsPerWindow) {
                impl_->Rollback();
                out.status = StoreStatus::Limited;
                return out;
            }
        }
        Statement add(db,
                      "INSERT INTO players (device_id, title_id, device_model, os, created_at, last_login_at)"
                      " VALUES (?1, ?2, ?3, ?4, ?5, ?5)");
        add.Bind(1, record.body.deviceId)
            .Bind(2, record.body.titleId)
            .Bind(3, record.body.deviceModel)
            .Bind(4, record.body.os)
            .Bind(5, now);
        if (int code = add.Step(); code != SQLITE_DONE) return fail(code, "cannot create the account");
        // The rowid is kept per connection, and the mutex is still held, so this is the row just
        // added.
        out.playerId = sqlite3_last_insert_rowid(db);
        out.created = true;
    } else {
        // A known device keeps the title and creation time of its first login, and does not count
        // against the account limit.
        Statement touch(db,
                        "UPDATE players SET last_login_at = ?1, device_model = ?2, os = ?3 WHERE id = ?4");
        touch.Bind(1, now).Bind(2, record.body.deviceModel).Bind(3, record.body.os).Bind(4, out.playerId);
        if (int code = touch.Step(); code != SQLITE_DONE) return fail(code, "cannot record the login");
    }
    // One session per device: a new login replaces the previous token.
    Statement session(
        db, "INSERT OR REPLACE INTO sessions (token_digest, player_id, created_at) VALUES (?1, ?2, ?3)");
    session.Bind(1, record.tokenDigest).Bind(2, out.playerId).Bind(3, now);
    if (int code = session.Step(); code != SQLITE_DONE) return fail(code, "cannot store the session");
    // A COMMIT that finds the database busy leaves the transaction open, so this failure needs the
    // rollback too.
    if (int code = Exec(db, "COMMIT", nullptr); code != SQLITE_OK)
        return fail(code, "cannot store the session");
    out.status = StoreStatus::Ok;
    return out;
}

StoreStatus SqliteBackendStore::SessionPlayer(const std::string& tokenDigest, int64_t notBefore,
                                              int64_t* playerId) {
    std::lock_guard lock(impl_->mutex);
    // Unknown tokens and sessions created before `notBefore` give the same NotFound; one created
    // exactly then still counts.
    Statement s(impl_->db, "SELECT player_id FROM sessions WHERE token_digest = ?1 AND created_at >= ?2");
    s.Bind(1, tokenDigest).Bind(2, Iso8601(notBefore));
    const int code = s.Step();
    if (code == SQLITE_DONE) return StoreStatus::NotFound;
    if (code != SQLITE_ROW) return StatusOf(code);
    *playerId = s.Int(0);
    return StoreStatus::Ok;
}

// Stores all values or none. A name that occurs twice ends with its later value, and an empty list
// commits nothing and answers Ok.
StoreStatus SqliteBackendStore::PutStatistics(int64_t playerId, const std::vector<StatisticValue>& values,
                                              int64_t now, std::string* error) {
    sqlite3* db = impl_->db;
    std::lock_guard lock(impl_->mutex);
    auto fail = [&](int code) {
        // Taken before the rollback, whose own result would replace the message.
        if (error) *error = sqlite3_errmsg(db);
        impl_->Rollback();
        return StatusOf(code);
    };
    if (int code = Exec(db, "BEGIN IMMEDIATE", nullptr); code != SQLITE_OK) return fail(code);
    Statement put(db,
                  "INSERT INTO statistics (player_id, name, value, updated_at) VALUES (?1, ?2, ?3, ?4)"
                  " ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value,"
                  " updated_at = excluded.updated_at");
    const std::string when = Iso8601(now);
    for (const StatisticValue& v : values) {
        put.Bind(1, playerId).Bind(2, v.name).Bind(3, static_cast<int64_t>(v.value)).Bind(4, when);
        if (int code = put.Step(); code != SQLITE_DONE) return fail(code);
        put.Reset();
    }
    if (int code = Exec(db, "COMMIT", nullptr); code != SQLITE_OK) return fail(code);
    return StoreStatus::Ok;
}

// Appends to `out` without clearing it. When a step fails, the rows read so far remain there, so
// the list is complete only with Ok.
StoreStatus SqliteBackendStore::ReadStatistics(int64_t playerId, std::vector<StoredStatistic>* out) {
    std::lock_guard lock(impl_->mutex);
    Statement s(impl_->db,
                "SELECT name, value, updated_at FROM statistics WHERE player_id = ?1 ORDER BY name");
    s.Bind(1, playerId);
    int code;
    while ((code = s.Step()) == SQLITE_ROW) out->push_back({s.Text(0), s.Int(1), FromIso8601(s.Text(2))});
    return code == SQLITE_DONE ? StoreStatus::Ok : StatusOf(code);
}

// Shows that the connection can run a statement; no table is read.
bool SqliteBackendStore::Ping() {
    std::lock_guard lock(impl_->mutex);
    Statement s(impl_->db, "SELECT 1");
    return s.Step() == SQLITE_ROW;
}

std::string SqliteBackendStore::Describe() const {
    // Needs no lock, as the path does not change after Open.
    return "SQLite " + impl_->path;
}

}  // namespace platform::backend
