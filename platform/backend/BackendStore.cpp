/*
 * Picks the store by the prefix of the database string and leaves opening to it, passing its
 * result straight back; only PostgreSQL uses `connections`.
 */
#include "platform/backend/BackendStore.h"

#include "platform/backend/PostgresBackendStore.h"
#include "platform/backend/SqliteBackendStore.h"

namespace platform::backend {

std::unique_ptr<BackendStore> OpenBackendStore(const std::string& database, std::string* error,
                                               int connections) {
    auto startsWith = [&](const char* prefix) { return database.rfind(prefix, 0) == 0; };
    if (startsWith("postgresql://") || startsWith("postgres://"))
        return PostgresBackendStore::Open(database, connections, error);
    if (!startsWith("sqlite:") && database.find("://") != std::string::npos) {
        if (error)
            *error = "unknown kind of database '" + database.substr(0, database.find("://")) +
                     "': use sqlite:PATH or postgresql://...";
        return nullptr;
    }
    // "sqlite:data/a.db" gives "data/a.db"; a bare "sqlite:" gives an empty path, refused below.
    const std::string path = startsWith("sqlite:") ? database.substr(7) : database;
    if (path.empty()) {
        if (error) *error = "no database given";
        return nullptr;
    }
    return SqliteBackendStore::Open(path, error);
}

}  // namespace platform::backend
