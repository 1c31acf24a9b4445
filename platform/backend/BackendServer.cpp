/*
 * Runs an HTTP server on the loopback address that logs devices in and stores their statistics in
 * SQLite. Start opens and checks the database, registers the routes, binds the port and then runs
 * the listening loop on its own thread. A login finds or creates the player and hands out a token,
 * which the statistics routes turn back into a player id. The handlers share one database
 * connection and take dbMutex before touching it. Each write request runs in one transaction, so a
 * failure on the way leaves none of its rows behind.
 */
#include "platform/backend/BackendServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/files/AtomicFile.h"
#include "platform/files/PlatformLog.h"

namespace platform::backend {
namespace {

using nlohmann::json;

// Passed to the HTTP library as its payload limit, so a larger body is refused before a handler
// sees it.
constexpr size_t kMaxBodyBytes = 16 * 1024;
// Counted in bytes, not characters, and applied to both the device and the title id.
constexpr size_t kMaxIdLength = 128;
constexpr size_t kMaxStatisticName = 64;
// The error text in UpdateStatistics spells this number out, so change both together.
constexpr size_t kMaxStatisticsPerUpdate = 25;

// UTC in a fixed-width form, so stored times sort as text in time order.
std::string NowIso8601() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Each byte gives two digits, high half first: 0xAF becomes "af", since 0xAF >> 4 is 10 and 0xAF &
// 15 is 15.
std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

// Only a digest of each session token is stored, so the database file never holds a usable token.
std::string TokenDigest(const std::string& token) {
    // The buffer fits the largest digest OpenSSL has; n comes back as 32 for SHA-256, so the
    // result is 64 characters.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(token.data(), token.size(), digest, &n, EVP_sha256(), nullptr);
    return Hex(digest, n);
}

// 32 random bytes make a token of 64 hex characters. Without randomness there is no token at all,
// and Login then undoes its transaction.
std::optional<std::string> NewSessionToken() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return std::nullopt;
    return Hex(bytes, sizeof bytes);
}

// Accepts 1 to maxLength bytes without ASCII control characters.
bool PrintableId(const std::string& s, size_t maxLength) {
    if (s.empty() || s.size() > maxLength) return false;
    // The loop variable is unsigned so that UTF-8 bytes from 0x80 up pass; as negative values of a
    // signed char they would fall below 0x20 and be rejected.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// Owns one prepared statement and finalizes it on destruction. Parameters count from 1 and columns
// from 0, as in SQLite. Copying is off because two owners would finalize the same handle twice.
class Statement {
  public:
    // A failed prepare leaves stmt_ null. Step then answers neither SQLITE_ROW nor SQLITE_DONE, so
    // callers that compare against those take their failure path.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    Statement& Bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, which lets callers bind temporaries
        // such as the result of TokenDigest.
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, int64_t value) {
        sqlite3_bind_int64(stmt_, i, value);
        return *this;
    }
    int Step() { return sqlite3_step(stmt_); }
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so this has
    // to run between two uses of the same statement.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string Text(int col) const {
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        // SQL NULL becomes an empty string. The text is copied because SQLite's pointer dies with
        // the next step or finalize.
        return t ? reinterpret_cast<const char*>(t) : "";
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs one or more statements that need no parameters. A null error pointer means the caller
// doesn't want the text.
bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error) *error = message ? message : sqlite3_errmsg(db);
    // The message is allocated by SQLite and must go back through its own free, which accepts
    // null.
    sqlite3_free(message);
    return false;
}

// Runs on each open, hence IF NOT EXISTS. The constraints carry logic: UNIQUE on
// sessions.player_id lets a new login push out the old session, and the key (player_id, name) is
// what the statistics upsert conflicts on.
const char* kSchema =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, device_id TEXT NOT NULL UNIQUE,"
    " title_id TEXT NOT NULL, device_model TEXT NOT NULL, os TEXT NOT NULL, created_at TEXT NOT NULL,"
    " last_login_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sessions (token_digest TEXT PRIMARY KEY, player_id INTEGER NOT NULL UNIQUE,"
    " created_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS statistics (player_id INTEGER NOT NULL, name TEXT NOT NULL,"
    " value INTEGER NOT NULL, updated_at TEXT NOT NULL, PRIMARY KEY (player_id, name));";

// Answers a connection whose schema is in place and whose integrity check passed, or null with the
// reason. Unlike in Exec, error must not be null here.
sqlite3* OpenDatabase(const std::string& path, std::string* error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        *error = db ? sqlite3_errmsg(db) : "out of memory";
        // SQLite usually hands out a handle even when opening fails, and that handle still has to
        // be closed.
        sqlite3_close(db);
        return nullptr;
    }
    // Wait up to 2 seconds for a lock held by another connection before giving up.
    sqlite3_busy_timeout(db, 2000);
    std::string why;
    // SQLite reads the file lazily, so a file that is no database tends to fail here rather than
    // at the open.
    bool ok = Exec(db, kSchema, &why);
    if (ok) {
        // The check lives in this block so that it is finalized before the sqlite3_close below,
        // which refuses a connection with open statements. An intact database answers a single
        // row, "ok".
        Statement check(db, "PRAGMA quick_check");
        ok = check && check.Step() == SQLITE_ROW && check.Text(0) == "ok";
        if (!ok) why = "integrity check failed";
    }
    if (!ok) {
        *error = why;
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}
void AnswerError(httplib::Response& res, int status, const std::string& message) {
    Answer(res, status, json{{"error", message}});
}

}  // namespace

// State shared by the handlers and the listening thread. It stays at one heap address for its
// whole life, because the handlers keep a raw pointer to it.
struct BackendServer::Impl {
    sqlite3* db = nullptr;
    std::mutex dbMutex;  // requests arrive on the server's worker threads
    httplib::Server server;
    std::thread thread;
    int port = 0;

    // The order matters: stop ends the loop, join waits for it, and only then may the connection
    // close, since a running handler could still be using it.
    ~Impl() {
        server.stop();
        if (thread.joinable()) thread.join();
        sqlite3_close(db);
    }

    // Turns the Authorization header into a player id, or nothing when the header is malformed or
    // the token unknown. The caller must hold dbMutex.
    std::optional<int64_t> SessionPlayer(const httplib::Request& req) {
        const std::string auth = req.get_header_value("Authorization");
        const std::string prefix = "Bearer ";
        // The prefix is 7 characters and case-sensitive; a header of just "Bearer " has an empty
        // token and is refused by the size test.
        if (auth.size() <= prefix.size() || auth.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
        Statement s(db, "SELECT player_id FROM sessions WHERE token_digest = ?1");
        s.Bind(1, TokenDigest(auth.substr(prefix.size())));
        if (s.Step() != SQLITE_ROW) return std::nullopt;
        return s.Int(0);
    }

    // Finds or creates the player for a device and replaces its session. Input is checked before
    // the lock is taken; from BEGIN on, each early return must roll back first, or the shared
    // connection stays inside a transaction.
    void Login(const httplib::Request& req, httplib::Response& res) {
        // With exceptions off, malformed JSON gives a discarded value, which is not an object and
        // so gets the 400 below.
        json body = json::parse(req.body, nullptr, false);
        if (!body.is_object()) return AnswerError(res, 400, "body is not a JSON object");
        // A missing field or one of another type reads as an empty string. Only deviceId is then
        // refused for being empty.
        auto text = [&](const char* name) -> std::string {
            auto it = body.find(name);
            return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        const std::string deviceId = text("deviceId");
        const std::string titleId = text("titleId");
        const std::string model = text("deviceModel");
        const std::string os = text("os");
        // Leaving the field out means no account is created, so an unknown device gets 404.
        const bool create = body.value("createAccount", false);
        if (!PrintableId(deviceId, kMaxIdLength)) return AnswerError(res, 400, "deviceId missing or invalid");
        if (titleId.size() > kMaxIdLength || model.size() > 256 || os.size() > 256)
            return AnswerError(res, 400, "field too long");

        std::lock_guard lock(dbMutex);
        const std::string now = NowIso8601();
        // IMMEDIATE takes the write lock now, so no other connection can add the same device
        // between the lookup and the insert.
        Exec(db, "BEGIN IMMEDIATE", nullptr);
        // Zero stands for "not found"; SQLite numbers the rows it assigns here from 1.
        int64_t playerId = 0;
        bool created = false;
        {
            Statement find(db, "SELECT id FROM players WHERE device_id = ?1");
            find.Bind(1, deviceId);
            if (find.Step() == SQLITE_ROW) playerId = find.Int(0);
        }
        if (playerId == 0) {
            if (!create) {
                Exec(db, "ROLLBACK", nullptr);
                return AnswerError(res, 404, "no account for this device");
            }
            // ?5 is used twice, so a new player's creation and last login times are equal.
            Statement add(
                db,
                "INSERT INTO players (device_id, title_id, device_model, os, created_at, last_login_at)"
                " VALUES (?1, ?2, ?3, ?4, ?5, ?5)");
            add.Bind(1, deviceId).Bind(2, titleId).Bind(3, model).Bind(4, os).Bind(5, now);
            if (add.Step() != SQLITE_DONE) {
                Exec(db, "ROLLBACK", nullptr);
                return AnswerError(res, 500, "cannot create the account");
            }
            // This value belongs to the connection, and dbMutex keeps another request from
            // inserting in between.
            playerId = sqlite3_last_insert_rowid(db);
            created = true;
        } else {
            // A returning device refreshes its model and system; its title and creation time stay
            // as first stored.
            Statement touch(
                db, "UPDATE players SET last_login_at = ?1, device_model = ?2, os = ?3 WHERE id = ?4");
            touch.Bind(1, now).Bind(2, model).Bind(3, os).Bind(4, playerId);
            touch.Step();
        }
        // Still inside the transaction, so a failure here also takes back a player inserted above.
        const std::optional<std::string> token = NewSessionToken();
        if (!token) {
            Exec(db, "ROLLBACK", nullptr);
            return AnswerError(res, 500, "no randomness for a session token");
        }
        // One session per device: a new login replaces the previous token.
        Statement session(
            db, "INSERT OR REPLACE INTO sessions (token_digest, player_id, created_at) VALUES (?1, ?2, ?3)");
        // The row gets the digest; the token itself leaves only in the answer below.
        session.Bind(1, TokenDigest(*token)).Bind(2, playerId).Bind(3, now);
        // The commit is tried only when the insert worked, and the client gets a token only after
        // the commit succeeded.
        if (session.Step() != SQLITE_DONE || !Exec(db, "COMMIT", nullptr)) {
            Exec(db, "ROLLBACK", nullptr);
            return AnswerError(res, 500, "cannot store the session");
        }
        // The player id travels as text, so row 7 is sent as "7".
        Answer(
            res, 200,
            json{
                {"sessionToken", *token}, {"playerId", std::to_string(playerId)}, {"newlyCreated", created}});
    }

    // Stores a batch for the session's player, all or nothing. The session is checked before the
    // body's content, so a bad token gets 401 even with a malformed body.
    void UpdateStatistics(const httplib::Request& req, httplib::Response& res) {
        json body = json::parse(req.body, nullptr, false);
        // Taken after parsing, so other requests don't wait for that work.
        std::lock_guard lock(dbMutex);
        const std::optional<int64_t> player = SessionPlayer(req);
        if (!player) return AnswerError(res, 401, "missing or invalid session token");
        if (!body.is_object() || !body.contains("statistics") || !body["statistics"].is_array())
            return AnswerError(res, 400, "expected {\"statistics\": [...]}");
        const json& list = body["statistics"];
        if (list.empty() || list.size() > kMaxStatisticsPerUpdate)
            return AnswerError(res, 400, "between 1 and 25 statistics per update");
        // The whole list is checked before the transaction begins, so one bad entry rejects the
        // batch with nothing written.
        for (const json& s : list) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
                !PrintableId(s["name"].get<std::string>(), kMaxStatisticName))
                return AnswerError(res, 400, "statistic name missing or invalid");
            if (!s.contains("value") || !s["value"].is_number_integer())
                return AnswerError(res, 400, "statistic value must be an integer");
            // Read as 64 bits so that 3000000000 is seen as above 2147483647 and refused, not cut
            // down to 32 bits.
            const auto v = s["value"].get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) return AnswerError(res, 400, "statistic value out of range");
        }
        const std::string now = NowIso8601();
        Exec(db, "BEGIN IMMEDIATE", nullptr);
        // Prepared once and reused for each entry. A new value replaces the old one and isn't
        // added to it: 5 stored and 3 sent leaves 3.
        Statement put(db,
                      "INSERT INTO statistics (player_id, name, value, updated_at) VALUES (?1, ?2, ?3, ?4)"
                      " ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value,"
                      " updated_at = excluded.updated_at");
        // When a name occurs twice in the list, the later entry overwrites the earlier one.
        for (const json& s : list) {
            put.Bind(1, *player)
                .Bind(2, s["name"].get<std::string>())
                .Bind(3, s["value"].get<int64_t>())
                .Bind(4, now);
            if (put.Step() != SQLITE_DONE) {
                Exec(db, "ROLLBACK", nullptr);
                return AnswerError(res, 500, "cannot store the statistics");
            }
            put.Reset();
        }
        if (!Exec(db, "COMMIT", nullptr)) {
            Exec(db, "ROLLBACK", nullptr);
            return AnswerError(res, 500, "cannot store the statistics");
        }
        // Counts the entries sent, so a name given twice counts as two.
        Answer(res, 200, json{{"updated", list.size()}});
    }

    // Lists the session player's statistics by name; a player without any gets an empty array, not
    // an error.
    void ReadStatistics(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(dbMutex);
        const std::optional<int64_t> player = SessionPlayer(req);
        if (!player) return AnswerError(res, 401, "missing or invalid session token");
        Statement s(db, "SELECT name, value, updated_at FROM statistics WHERE player_id = ?1 ORDER BY name");
        s.Bind(1, *player);
        json list = json::array();
        while (s.Step() == SQLITE_ROW)
            list.push_back({{"name", s.Text(0)}, {"value", s.Int(1)}, {"updatedAt", s.Text(2)}});
        Answer(res, 200, json{{"statistics", list}});
    }
};

BackendServer::BackendServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
BackendServer::~BackendServer() = default;

// Each early return destroys impl, which closes the database if it was opened.
std::unique_ptr<BackendServer> BackendServer::Start(const std::string& databasePath, std::string* error,
                                                    int port) {
    auto impl = std::make_unique<Impl>();
    std::string why;
    impl->db = OpenDatabase(databasePath, &why);
    if (!impl->db && files::Exists(databasePath)) {
        // The old file must be out of the way before a fresh one can be made. If the rename fails,
        // nothing is retried and the first error is reported.
        const std::string aside = files::MoveAside(databasePath);
        if (!aside.empty()) {
            // SQLite finds these companions by name, so left in place they would be taken for the
            // new database's. The -shm index can be rebuilt and is dropped; the -wal may hold
            // committed data and follows the file it belongs to.
            files::RemoveFile(databasePath + "-shm");
            ::rename((databasePath + "-wal").c_str(), (aside + "-wal").c_str());
            LogError("backend database " + databasePath + " could not be read (" + why + "); kept it as " +
                     aside + " and started a fresh one");
            impl->db = OpenDatabase(databasePath, &why);
        }
    }
    if (!impl->db) {
        if (error) *error = "cannot open the backend database " + databasePath + ": " + why;
        return nullptr;
    }
    // Moving impl into the BackendServer below changes only the owner, not the address, so this
    // pointer stays valid in the handlers.
    Impl* self = impl.get();
    impl->server.set_payload_max_length(kMaxBodyBytes);
    impl->server.set_read_timeout(5, 0);
    impl->server.set_write_timeout(5, 0);
    // Idle keep-alive connections hold a worker (and a shutdown) for at most this long.
    impl->server.set_keep_alive_timeout(1);
    impl->server.Post("/client/login-with-device",
                      [self](const httplib::Request& req, httplib::Response& res) { self->Login(req, res); });
    impl->server.Post("/client/statistics", [self](const httplib::Request& req, httplib::Response& res) {
        self->UpdateStatistics(req, res);
    });
    impl->server.Get("/client/statistics", [self](const httplib::Request& req, httplib::Response& res) {
        self->ReadStatistics(req, res);
    });
    const char* host = "127.0.0.1";
    if (port == 0) {
        impl->port = impl->server.bind_to_any_port(host);
    } else {
        // This call reports only success or failure, so it is mapped to the other branch's
        // convention: a port number, or -1.
        impl->port = impl->server.bind_to_port(host, port) ? port : -1;
    }
    if (impl->port <= 0) {
        if (error) *error = "cannot listen on " + std::string(host) + ":" + std::to_string(port);
        return nullptr;
    }
    // Binding came first, so the port is known and a bind failure is reported to the caller before
    // any thread exists.
    impl->thread = std::thread([self] { self->server.listen_after_bind(); });
    // stop() only reaches a server whose loop has begun; one stopped before that would listen forever.
    for (int i = 0; i < 2000 && !impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<BackendServer>(new BackendServer(std::move(impl)));
}

int BackendServer::port() const {
    return impl_->port;
}
std::string BackendServer::url() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

}  // namespace platform::backend
