#pragma once
// The statistics backend's HTTP side: device logins, session tokens and player statistics over JSON, kept
// in a BackendStore. The game starts it in-process on the loopback address with SQLite in its data folder
// unless --backend-url points elsewhere; zandor-backend serves the same protocol as a service.
//
// Protocol (JSON bodies):
//   POST /client/login-with-device {"titleId","deviceId","deviceModel","os","createAccount"}
//        -> 200 {"sessionToken","playerId","newlyCreated"} | 404 unknown device without createAccount
//           | 429 too many new accounts from one address
//   POST /client/statistics  Authorization: Bearer <token>  {"statistics":[{"name","value"}]}
//        -> 200 {"updated": n} | 401 without a valid session
//   GET  /client/statistics  Authorization: Bearer <token>  -> 200
//   {"statistics":[{"name","value","updatedAt"}]}
//   GET  /health -> 200 {"status":"ok"} | 503 while the database is out of reach
// Errors answer {"error": text}: 400 for a malformed body or a wrong-typed field, 413 for a body over
// 16 KiB (however it is framed), 503 while the database cannot be reached.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::backend {

class BackendStore;

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free one
    // The worker threads that read, answer and write; connections are multiplexed on them, so a slow
    // client holds a connection slot, never a thread.
    int threads = 2;
    unsigned maxConnections = 256;
    unsigned maxConnectionsPerAddress = 64;  // 0: no cap (behind a proxy every client shares its address)
    // A connection that sends or takes nothing for this long is closed.
    unsigned idleTimeoutSeconds = 10;
    int64_t sessionLifetimeSeconds = 30 * 24 * 3600;
    int accountsPerWindow = 20;  // new accounts per client address and window; 0: no cap
    int64_t accountWindowSeconds = 3600;
    // One line per request (method, path, status, milliseconds), when set. Never the token or device id.
    std::function<void(const std::string&)> requestLog;
    // Seconds since 1970; tests move it.
    std::function<int64_t()> clock;
};

class BackendServer {
  public:
    static constexpr const char* kDatabaseFileName = "backend.sqlite3";

    // The embedded server: opens (or creates) the SQLite database at `databasePath` and listens on 127.0.0.1
    // at `port` (0: any free one). Null with `error` when it cannot start.
    static std::unique_ptr<BackendServer> Start(const std::string& databasePath, std::string* error,
                                                int port = 0);
    static std::unique_ptr<BackendServer> Start(std::unique_ptr<BackendStore> store,
                                                const ServerOptions& options, std::string* error);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Takes no new connections, answers the requests already under way (waiting at most `grace`), then
    // stops. The destructor does the same with a short grace.
    void Stop(std::chrono::milliseconds grace);

    int port() const;
    // "http://127.0.0.1:<port>"
    std::string url() const;
    BackendStore& store();

  private:
    struct Impl;
    explicit BackendServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::backend
