#pragma once
// Where the statistics backend keeps its accounts, sessions and statistics. The HTTP side is the same for
// every store; the embedded game uses SQLite in the data folder, a deployment PostgreSQL shared by any
// number of server instances. A store holds no state of its own between calls that another instance would
// miss: everything lives in the database.
//
// Every call answers a status; Unavailable means the database cannot be reached or written just now (the
// server answers 503 and the client may try again), Failed a fault that trying again will not mend.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendProtocol.h"

namespace platform::backend {

enum class StoreStatus { Ok, NotFound, Limited, Unavailable, Failed };

struct LoginRecord {
    LoginBody body;
    std::string tokenDigest;          // of the new session token; the token itself is never stored
    std::string clientAddressDigest;  // who asks, for the account-creation cap
    int64_t now = 0;                  // seconds since 1970
    int64_t accountWindowSeconds = 0;
    int accountsPerWindow = 0;  // new accounts one address may make per window; 0: no cap
};

struct LoginOutcome {
    StoreStatus status = StoreStatus::Failed;
    int64_t playerId = 0;
    bool created = false;
    std::string error;
};

struct StoredStatistic {
    std::string name;
    int64_t value = 0;
    int64_t updatedAt = 0;  // seconds since 1970
};

class BackendStore {
  public:
    virtual ~BackendStore() = default;

    // Finds the device's account, or makes it when asked (at most `accountsPerWindow` per address and
    // window: Limited beyond), and makes `tokenDigest` its one session. NotFound: no account and none asked.
    virtual LoginOutcome Login(const LoginRecord& record) = 0;
    // The player of a session made after `notBefore`; NotFound for an unknown, replaced or expired one.
    virtual StoreStatus SessionPlayer(const std::string& tokenDigest, int64_t notBefore,
                                      int64_t* playerId) = 0;
    // All or nothing: Ok means every value is stored.
    virtual StoreStatus PutStatistics(int64_t playerId, const std::vector<StatisticValue>& values,
                                      int64_t now, std::string* error) = 0;
    virtual StoreStatus ReadStatistics(int64_t playerId, std::vector<StoredStatistic>* out) = 0;
    // Whether the database answers right now (the health endpoint).
    virtual bool Ping() = 0;
    virtual std::string Describe() const = 0;
};

// "sqlite:PATH", a plain path (SQLite), or "postgresql://..." / "postgres://..." (PostgreSQL).
std::unique_ptr<BackendStore> OpenBackendStore(const std::string& database, std::string* error,
                                               int connections = 4);

}  // namespace platform::backend
