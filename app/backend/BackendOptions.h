#pragma once
// The command line of zandor-backend.

#include <string>

#include "platform/backend/BackendServer.h"

namespace app::backend {

struct BackendOptions {
    std::string database = "sqlite:backend.sqlite3";
    int connections = 0;  // PostgreSQL connections per instance; 0: one per worker thread and two more
    double graceSeconds = 10;
    bool quiet = false;
    platform::backend::ServerOptions server;
};

// 0 when the program should run; otherwise the exit code (after --help, or a wrong option, which is
// explained on stderr).
int ParseBackendOptions(int argc, char** argv, BackendOptions& out, bool* exitNow);

}  // namespace app::backend
