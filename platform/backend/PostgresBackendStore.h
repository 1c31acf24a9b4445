#pragma once
// The backend store of a deployment: PostgreSQL through libpq, shared by any number of server instances.
// Each instance keeps a small pool of connections; a connection that breaks is made again on next use, so
// an instance answers "unavailable" while the database is gone and carries on by itself once it is back.
// The schema is created or brought up to date at start from the numbered migrations built into the
// program (platform/backend/migrations/postgres/NNN_*.sql), one instance at a time.

#include <memory>
#include <string>

#include "platform/backend/BackendStore.h"

namespace platform::backend {

class PostgresBackendStore : public BackendStore {
  public:
    // `connection` is a libpq connection string ("postgresql://user@host:port/db?..."). Fails with `error`
    // when the database cannot be reached or its schema cannot be brought up to date.
    static std::unique_ptr<PostgresBackendStore> Open(const std::string& connection, int poolSize,
                                                      std::string* error);
    ~PostgresBackendStore() override;

    LoginOutcome Login(const LoginRecord& record) override;
    StoreStatus SessionPlayer(const std::string& tokenDigest, int64_t notBefore, int64_t* playerId) override;
    StoreStatus PutStatistics(int64_t playerId, const std::vector<StatisticValue>& values, int64_t now,
                              std::string* error) override;
    StoreStatus ReadStatistics(int64_t playerId, std::vector<StoredStatistic>* out) override;
    bool Ping() override;
    std::string Describe() const override;

    // The schema version after start: the number of the last migration applied.
    int schemaVersion() const;

  private:
    struct Impl;
    friend class PooledConnection;
    explicit PostgresBackendStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The migrations built into the program, in order.
struct Migration {
    int version;
    const char* name;
    const char* sql;
};
const Migration* PostgresMigrations(size_t* count);

}  // namespace platform::backend
