#include "platform/backend/PostgresBackendStore.h"

#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include "platform/files/PlatformLog.h"

namespace platform::backend {
namespace {

// Any instance may start at any time; this lock lets one of them at a time bring the schema up to date.
constexpr int64_t kMigrationLock = 0x7a616e646f72;  // "zandor"
constexpr auto kPoolWait = std::chrono::seconds(2);

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// A failure that may pass: the connection or the server went away, the server is starting or stopping,
// out of resources, or two transactions ran into each other.
bool IsTransient(PGconn* conn, const PGresult* result) {
    if (PQstatus(conn) != CONNECTION_OK) return true;
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (!state) return true;  // no answer at all
    const std::string code = state;
    return code.rfind("08", 0) == 0 || code.rfind("53", 0) == 0 || code.rfind("57P", 0) == 0 ||
           code == "40001" || code == "40P01" || code == "55P03";
}

// Values of a text[] parameter: each element quoted, backslashes and quotes escaped.
std::string TextArray(const std::vector<std::string>& items) {
    std::string out = "{";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += '"';
        for (char c : items[i]) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "}";
}

std::string IntArray(const std::vector<int64_t>& items) {
    std::string out = "{";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(items[i]);
    }
    return out + "}";
}

}  // namespace

struct PostgresBackendStore::Impl {
    std::string connection;
    std::string description;
    int schemaVersion = 0;
    std::mutex mutex;
    std::condition_variable returned;
    std::vector<PGconn*> idle;  // null entries are slots to connect again
    size_t lent = 0;

    ~Impl() {
        for (PGconn* c : idle) PQfinish(c);
    }

    PGconn* Connect(std::string* error) {
        // The caller's connection string comes last so that anything it sets wins over these defaults.
        const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
        const char* values[] = {"3", "zandor-backend", connection.c_str(), nullptr};
        PGconn* conn = PQconnectdbParams(keys, values, /*expand_dbname=*/1);
        if (PQstatus(conn) != CONNECTION_OK) {
            if (error) *error = conn ? PQerrorMessage(conn) : "out of memory";
            while (error && !error->empty() && error->back() == '\n') error->pop_back();
            PQfinish(conn);
            return nullptr;
        }
        // The server's notices ("already exists, skipping") are no news to anyone.
        PQsetNoticeProcessor(
            conn, [](void*, const char*) {}, nullptr);
        // Errors go to the log; their details may quote row values (a device id), so only the message.
        PQsetErrorVerbosity(conn, PQERRORS_TERSE);
        // A statement that hangs (a lock held by a stuck client) fails instead of holding a worker.
        Result set(PQexec(conn, "SET statement_timeout = 5000"));
        return conn;
    }

    // A connection from the pool, made again when the last one broke; null when the database is out of
    // reach or every connection stays busy for a while.
    PGconn* Acquire(std::string* error) {
        std::unique_lock lock(mutex);
        if (!returned.wait_for(lock, kPoolWait, [&] { return !idle.empty(); })) {
            if (error) *error = "every database connection is busy";
            return nullptr;
        }
        PGconn* conn = idle.back();
        idle.pop_back();
        ++lent;
        lock.unlock();
        if (!conn || PQstatus(conn) != CONNECTION_OK) {
            PQfinish(conn);
            conn = Connect(error);
            if (!conn) Release(nullptr);
        }
        return conn;
    }

    void Release(PGconn* conn) {
        if (conn && PQstatus(conn) != CONNECTION_OK) {
            PQfinish(conn);
            conn = nullptr;
        } else if (conn && PQtransactionStatus(conn) != PQTRANS_IDLE) {
            // A failure left a transaction open; nothing of it may leak into the next borrower's work.
            Result rollback(PQexec(conn, "ROLLBACK"));
            if (PQtransactionStatus(conn) != PQTRANS_IDLE) {
                PQfinish(conn);
                conn = nullptr;
            }
        }
        {
            std::lock_guard lock(mutex);
            idle.push_back(conn);
            --lent;
        }
        returned.notify_one();
    }
};

// Borrows a pooled connection for one call and gives it back.
class PooledConnection {
  public:
    PooledConnection(PostgresBackendStore::Impl& pool, std::string* error)
        : pool_(pool), conn_(pool.Acquire(error)) {}
    ~PooledConnection() {
        if (conn_) pool_.Release(conn_);
    }
    PooledConnection(const PooledConnection&) = delete;
    PooledConnection& operator=(const PooledConnection&) = delete;
    PGconn* get() const { return conn_; }
    explicit operator bool() const { return conn_ != nullptr; }

    // Parameters are always sent apart from the statement text: outside input never becomes SQL.
    Result Run(const char* sql, const std::vector<std::string>& params = {}) {
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const std::string& p : params) values.push_back(p.c_str());
        return Result(PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(),
                                   nullptr, nullptr, 0));
    }
    static bool Ok(const Result& r) {
        const ExecStatusType s = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
    }
    StoreStatus Failure(const Result& r, std::string* error) const {
        if (error) {
            *error = PQerrorMessage(conn_);
            while (!error->empty() && error->back() == '\n') error->pop_back();
        }
        return IsTransient(conn_, r.get()) ? StoreStatus::Unavailable : StoreStatus::Failed;
    }

  private:
    PostgresBackendStore::Impl& pool_;
    PGconn* conn_;
};

namespace {

bool Migrate(PGconn* conn, int* version, std::string* error) {
    auto run = [&](const char* sql) {
        Result r(PQexec(conn, sql));
        if (PooledConnection::Ok(r)) return true;
        *error = PQerrorMessage(conn);
        return false;
    };
    if (!run("BEGIN")) return false;
    const std::string lock = "SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")";
    if (!run(lock.c_str()) ||
        !run("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL,"
             " applied_at TIMESTAMPTZ NOT NULL DEFAULT now())")) {
        run("ROLLBACK");
        return false;
    }
    Result current(PQexec(conn, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations"));
    if (!PooledConnection::Ok(current)) {
        *error = PQerrorMessage(conn);
        run("ROLLBACK");
        return false;
    }
    *version = std::atoi(PQgetvalue(current.get(), 0, 0));
    size_t count = 0;
    const Migration* migrations = PostgresMigrations(&count);
    for (size_t i = 0; i < count; ++i) {
        const Migration& m = migrations[i];
        if (m.version <= *version) continue;
        const std::string version_text = std::to_string(m.version);
        const char* params[] = {version_text.c_str(), m.name};
        Result record(PQexecParams(conn, "INSERT INTO schema_migrations (version, name) VALUES ($1, $2)", 2,
                                   nullptr, params, nullptr, nullptr, 0));
        if (!run(m.sql) || !PooledConnection::Ok(record)) {
            *error = std::string("migration ") + m.name + ": " + PQerrorMessage(conn);
            run("ROLLBACK");
            return false;
        }
        LogInfo(std::string("backend database: applied migration ") + m.name);
        *version = m.version;
    }
    return run("COMMIT");
}

}  // namespace

PostgresBackendStore::PostgresBackendStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PostgresBackendStore::~PostgresBackendStore() = default;

std::unique_ptr<PostgresBackendStore> PostgresBackendStore::Open(const std::string& connection, int poolSize,
                                                                 std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->connection = connection;
    std::string why;
    PGconn* first = impl->Connect(&why);
    if (!first) {
        if (error) *error = "cannot reach the PostgreSQL database: " + why;
        return nullptr;
    }
    // Named without the password, whatever the connection string holds.
    impl->description = std::string("PostgreSQL ") + PQdb(first) + " as " + PQuser(first) + " on " +
                        PQhost(first) + ":" + PQport(first);
    if (!Migrate(first, &impl->schemaVersion, &why)) {
        while (!why.empty() && why.back() == '\n') why.pop_back();
        PQfinish(first);
        if (error) *error = "cannot bring the PostgreSQL schema up to date: " + why;
        return nullptr;
    }
    impl->idle.push_back(first);
    // The other connections are made on first use.
    for (int i = 1; i < std::max(1, poolSize); ++i) impl->idle.push_back(nullptr);
    return std::unique_ptr<PostgresBackendStore>(new PostgresBackendStore(std::move(impl)));
}

LoginOutcome PostgresBackendStore::Login(const LoginRecord& record) {
    LoginOutcome out;
    PooledConnection db(*impl_, &out.error);
    if (!db) {
        out.status = StoreStatus::Unavailable;
        return out;
    }
    auto fail = [&](const Result& r) {
        out.status = db.Failure(r, &out.error);
        return out;
    };
    const std::string now = std::to_string(record.now);
    if (Result r = db.Run("BEGIN"); !PooledConnection::Ok(r)) return fail(r);
    Result found = db.Run("SELECT id FROM players WHERE device_id = $1", {record.body.deviceId});
    if (!PooledConnection::Ok(found)) return fail(found);
    if (PQntuples(found.get()) == 1) {
        out.playerId = std::atoll(PQgetvalue(found.get(), 0, 0));
        Result touch =
            db.Run("UPDATE players SET last_login_at = $1, device_model = $2, os = $3 WHERE id = $4",
                   {now, record.body.deviceModel, record.body.os, std::to_string(out.playerId)});
        if (!PooledConnection::Ok(touch)) return fail(touch);
    } else if (!record.body.createAccount) {
        db.Run("ROLLBACK");
        out.status = StoreStatus::NotFound;
        return out;
    } else {
        if (record.accountsPerWindow > 0 && record.accountWindowSeconds > 0) {
            const std::string window = std::to_string(record.now - record.now % record.accountWindowSeconds);
            Result prune = db.Run("DELETE FROM account_creations WHERE window_start < $1", {window});
            if (!PooledConnection::Ok(prune)) return fail(prune);
            Result count = db.Run(
                "INSERT INTO account_creations (address_digest, window_start, count) VALUES ($1, $2, 1)"
                " ON CONFLICT (address_digest, window_start) DO UPDATE SET count = account_creations.count + "
                "1"
                " RETURNING count",
                {record.clientAddressDigest, window});
            if (!PooledConnection::Ok(count)) return fail(count);
            if (std::atoll(PQgetvalue(count.get(), 0, 0)) > record.accountsPerWindow) {
                db.Run("ROLLBACK");
                out.status = StoreStatus::Limited;
                return out;
            }
        }
        // Find or make in one statement: two instances racing on one new device make one account, and the
        // one that lost the race logs in to it.
        Result made = db.Run(
            "INSERT INTO players (device_id, title_id, device_model, os, created_at, last_login_at)"
            " VALUES ($1, $2, $3, $4, $5, $5)"
            " ON CONFLICT (device_id) DO UPDATE SET last_login_at = EXCLUDED.last_login_at,"
            " device_model = EXCLUDED.device_model, os = EXCLUDED.os"
            " RETURNING id, (xmax = 0) AS created",
            {record.body.deviceId, record.body.titleId, record.body.deviceModel, record.body.os, now});
        if (!PooledConnection::Ok(made)) return fail(made);
        out.playerId = std::atoll(PQgetvalue(made.get(), 0, 0));
        out.created = PQgetvalue(made.get(), 0, 1)[0] == 't';
    }
    // One session per account: a new login replaces the previous token.
    Result session = db.Run(
        "INSERT INTO sessions (player_id, token_digest, created_at) VALUES ($1, $2, $3)"
        " ON CONFLICT (player_id) DO UPDATE SET token_digest = EXCLUDED.token_digest,"
        " created_at = EXCLUDED.created_at",
        {std::to_string(out.playerId), record.tokenDigest, now});
    if (!PooledConnection::Ok(session)) return fail(session);
    if (Result r = db.Run("COMMIT"); !PooledConnection::Ok(r)) return fail(r);
    out.status = StoreStatus::Ok;
    return out;
}

StoreStatus PostgresBackendStore::SessionPlayer(const std::string& tokenDigest, int64_t notBefore,
                                                int64_t* playerId) {
    PooledConnection db(*impl_, nullptr);
    if (!db) return StoreStatus::Unavailable;
    Result r = db.Run("SELECT player_id FROM sessions WHERE token_digest = $1 AND created_at >= $2",
                      {tokenDigest, std::to_string(notBefore)});
    if (!PooledConnection::Ok(r)) return db.Failure(r, nullptr);
    if (PQntuples(r.get()) != 1) return StoreStatus::NotFound;
    *playerId = std::atoll(PQgetvalue(r.get(), 0, 0));
    return StoreStatus::Ok;
}

StoreStatus PostgresBackendStore::PutStatistics(int64_t playerId, const std::vector<StatisticValue>& values,
                                                int64_t now, std::string* error) {
    // One statement for the whole update, so it is stored all or nothing. A name given twice keeps its
    // last value, as a row-by-row update would.
    std::map<std::string, int64_t> latest;
    for (const StatisticValue& v : values) latest[v.name] = v.value;
    std::vector<std::string> names;
    std::vector<int64_t> numbers;
    for (const auto& [name, value] : latest) {
        names.push_back(name);
        numbers.push_back(value);
    }
    PooledConnection db(*impl_, error);
    if (!db) return StoreStatus::Unavailable;
    Result r = db.Run(
        "INSERT INTO statistics (player_id, name, value, updated_at)"
        " SELECT $1, n, v, $4 FROM unnest($2::text[], $3::bigint[]) AS t (n, v)"
        " ON CONFLICT (player_id, name) DO UPDATE SET value = EXCLUDED.value, updated_at = "
        "EXCLUDED.updated_at",
        {std::to_string(playerId), TextArray(names), IntArray(numbers), std::to_string(now)});
    if (!PooledConnection::Ok(r)) return db.Failure(r, error);
    return StoreStatus::Ok;
}

StoreStatus PostgresBackendStore::ReadStatistics(int64_t playerId, std::vector<StoredStatistic>* out) {
    PooledConnection db(*impl_, nullptr);
    if (!db) return StoreStatus::Unavailable;
    Result r = db.Run("SELECT name, value, updated_at FROM statistics WHERE player_id = $1 ORDER BY name",
                      {std::to_string(playerId)});
    if (!PooledConnection::Ok(r)) return db.Failure(r, nullptr);
    for (int i = 0; i < PQntuples(r.get()); ++i)
        out->push_back({PQgetvalue(r.get(), i, 0), std::atoll(PQgetvalue(r.get(), i, 1)),
                        std::atoll(PQgetvalue(r.get(), i, 2))});
    return StoreStatus::Ok;
}

bool PostgresBackendStore::Ping() {
    PooledConnection db(*impl_, nullptr);
    return db && PooledConnection::Ok(db.Run("SELECT 1"));
}

std::string PostgresBackendStore::Describe() const {
    return impl_->description;
}

int PostgresBackendStore::schemaVersion() const {
    return impl_->schemaVersion;
}

}  // namespace platform::backend
