/*
 * Reads the backend's command line into BackendOptions: defaults are set first, each option is
 * bound to a field, and CLI11 refuses a value that fails its option's check during the parse.
 */
#include "app/backend/BackendOptions.h"

#include <CLI/CLI.hpp>

namespace app::backend {

// The return value alone is not enough: --help and a normal parse both give 0, so a caller must
// look at exitNow to know whether to go on.
int ParseBackendOptions(int argc, char** argv, BackendOptions& out, bool* exitNow) {
    *exitNow = false;
    platform::backend::ServerOptions& server = out.server;
    // Set before the options are registered, because capture_default_str copies the value held at
    // that moment into the help text.
    server.port = 8080;
    server.threads = 4;
    CLI::App cli{
        "zandor-backend: the game's statistics backend (device logins, sessions, player statistics)."};
    cli.add_option("--listen", server.host, "address to listen on")->capture_default_str();
    cli.add_option("--port", server.port, "port to listen on (0: any free one)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    cli.add_option("--database", out.database,
                   "sqlite:PATH (a SQLite file) or a PostgreSQL connection string postgresql://...")
        ->capture_default_str();
    cli.add_option("--threads", server.threads, "worker threads")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    // Shows no captured default, since the default depends on --threads.
    cli.add_option("--connections", out.connections,
                   "PostgreSQL connections of this instance (default: threads + 2)")
        ->check(CLI::Range(1, 1000));
    cli.add_option("--max-clients", server.maxConnections, "open client connections at most")
        ->check(CLI::Range(1u, 100000u))
        ->capture_default_str();
    cli.add_option("--max-clients-per-address", server.maxConnectionsPerAddress,
                   "open connections from one address at most (0: no cap, e.g. behind a load balancer)")
        ->capture_default_str();
    cli.add_option("--idle-timeout", server.idleTimeoutSeconds, "seconds a silent connection stays open")
        ->check(CLI::Range(1u, 3600u))
        ->capture_default_str();
    cli.add_option("--accounts-per-address", server.accountsPerWindow,
                   "new accounts one client address may make per window (0: no cap)")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    // Both bounds are int64_t because Range takes one type for the pair; the upper one is 30 days,
    // 2592000 seconds.
    cli.add_option("--account-window", server.accountWindowSeconds, "seconds of that window")
        ->check(CLI::Range(int64_t{1}, int64_t{30} * 24 * 3600))
        ->capture_default_str();
    cli.add_option("--session-lifetime", server.sessionLifetimeSeconds, "seconds a session token stays valid")
        ->check(CLI::Range(int64_t{60}, int64_t{365} * 24 * 3600))
        ->capture_default_str();
    cli.add_option("--grace", out.graceSeconds,
                   "on SIGTERM or SIGINT, seconds to finish the requests under way before exiting")
        ->check(CLI::Range(0.0, 600.0))
        ->capture_default_str();
    cli.add_flag("--quiet", out.quiet, "no line per request on stdout");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        *exitNow = true;
        return cli.exit(e);
    }
    // 0 means not given, which the range from 1 keeps a user from typing. The default is worked
    // out after the parse, when --threads is final: 4 threads give 6 connections, 8 give 10.
    if (out.connections == 0) out.connections = server.threads + 2;
    return 0;
}

}  // namespace app::backend
