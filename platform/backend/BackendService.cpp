/*
 * Turns the backend option into one address, starting an in-process server when the option is
 * empty or "embedded", and publishes it in a process-wide string. Start, the destructor and the
 * static accessors reach that string under one mutex, so threads may read it while it changes.
 */
#include "platform/backend/BackendService.h"

#include <filesystem>
#include <mutex>

#include "platform/backend/BackendServer.h"
#include "platform/files/AtomicFile.h"

namespace platform::backend {
namespace {
std::mutex& UrlMutex() {
    static std::mutex m;
    return m;
}
// Hold UrlMutex() for as long as the returned reference is in use.
std::string& Url() {
    static std::string url;
    return url;
}
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

std::unique_ptr<BackendService> BackendService::Start(const std::string& backendUrlOption,
                                                      const std::string& dataFolder, std::string* error) {
    std::unique_ptr<BackendService> service(new BackendService());
    if (backendUrlOption.empty() || backendUrlOption == kEmbedded) {
        const std::string db =
            (std::filesystem::path(dataFolder) / BackendServer::kDatabaseFileName).string();
        service->server_ = BackendServer::Start(db, error);
        if (!service->server_) return nullptr;
        // SQLite makes the file with the usual permissions; the accounts in it are the player's own.
        for (const char* suffix : {"", "-wal", "-shm"}) files::MakePrivate(db + suffix);
        service->url_ = service->server_->url();
    } else if (StartsWith(backendUrlOption, "http://") || StartsWith(backendUrlOption, "https://")) {
        service->url_ = backendUrlOption;
    } else {
        if (error) *error = "--backend-url must be an http:// or https:// address, or \"embedded\"";
        return nullptr;
    }
    // Published last, so a failed start leaves any earlier address in place.
    SetCurrentUrl(service->url_);
    return service;
}

BackendService::~BackendService() {
    std::lock_guard lock(UrlMutex());
    // An address set since by another service or SetCurrentUrl stays. This body runs before
    // server_ is destroyed, so the address is withdrawn before the embedded server stops.
    if (Url() == url_) Url().clear();
}

std::string BackendService::CurrentUrl() {
    std::lock_guard lock(UrlMutex());
    return Url();
}

void BackendService::SetCurrentUrl(std::string url) {
    std::lock_guard lock(UrlMutex());
    Url() = std::move(url);
}

}  // namespace platform::backend
