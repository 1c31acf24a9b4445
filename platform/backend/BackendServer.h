#pragma once
// The statistics backend that ships with the game: a small HTTP server on the loopback address that keeps
// device logins and player statistics in SQLite. The game starts it in-process unless --backend-url points
// at another one.
//
// Protocol (JSON bodies):
//   POST /client/login-with-device {"titleId","deviceId","deviceModel","os","createAccount"}
//        -> 200 {"sessionToken","playerId","newlyCreated"} | 404 unknown device without createAccount
//   POST /client/statistics  Authorization: Bearer <token>  {"statistics":[{"name","value"}]}
//        -> 200 {"updated": n} | 401 without a valid session
//   GET  /client/statistics  Authorization: Bearer <token>  -> 200
//   {"statistics":[{"name","value","updatedAt"}]}
// Errors answer {"error": text}.

#include <memory>
#include <string>

namespace platform::backend {

class BackendServer {
  public:
    static constexpr const char* kDatabaseFileName = "backend.sqlite3";

    // Opens (or creates) the database at `databasePath` and listens on 127.0.0.1 at `port` (0: any free
    // one). An unreadable database is moved aside and replaced. Null with `error` when it cannot start.
    static std::unique_ptr<BackendServer> Start(const std::string& databasePath, std::string* error,
                                                int port = 0);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>"
    std::string url() const;

  private:
    struct Impl;
    explicit BackendServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::backend
