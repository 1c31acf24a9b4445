#pragma once
// The backend store of one game on one machine: a SQLite file (the embedded server keeps it in the data
// folder). Several server processes may share the file; SQLite serialises their writes.

#include <memory>
#include <string>

#include "platform/backend/BackendStore.h"

namespace platform::backend {

class SqliteBackendStore : public BackendStore {
  public:
    // Opens or creates the database. Only a file that is not a database, or fails the integrity check, is
    // moved aside for a fresh one; a full disk or an I/O error leaves every file where it is and fails.
    static std::unique_ptr<SqliteBackendStore> Open(const std::string& path, std::string* error);
    ~SqliteBackendStore() override;

    LoginOutcome Login(const LoginRecord& record) override;
    StoreStatus SessionPlayer(const std::string& tokenDigest, int64_t notBefore, int64_t* playerId) override;
    StoreStatus PutStatistics(int64_t playerId, const std::vector<StatisticValue>& values, int64_t now,
                              std::string* error) override;
    StoreStatus ReadStatistics(int64_t playerId, std::vector<StoredStatistic>* out) override;
    bool Ping() override;
    std::string Describe() const override;

  private:
    struct Impl;
    explicit SqliteBackendStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::backend
