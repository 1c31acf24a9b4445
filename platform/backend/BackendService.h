#pragma once
// Which statistics backend the game talks to, chosen once at start-up.
//
// Start-up: auto backend = platform::backend::BackendService::Start(backendUrlOption, dataFolder, &error);
// with backendUrlOption the --backend-url value, or "embedded" (or empty) for the built-in server whose
// database lives in the data folder. Keep the object until exit (it owns the embedded server). The game's
// backend client then finds the address through BackendService::CurrentUrl().

#include <memory>
#include <string>

namespace platform::backend {

class BackendServer;

class BackendService {
  public:
    static constexpr const char* kEmbedded = "embedded";

    // Null with `error` when the embedded server cannot start or the address is not http(s); the game
    // can run on without statistics.
    static std::unique_ptr<BackendService> Start(const std::string& backendUrlOption,
                                                 const std::string& dataFolder, std::string* error);
    ~BackendService();
    BackendService(const BackendService&) = delete;
    BackendService& operator=(const BackendService&) = delete;

    const std::string& url() const { return url_; }
    BackendServer* embeddedServer() const { return server_.get(); }

    // The address of the running service; empty when none was started (statistics are then dropped).
    static std::string CurrentUrl();
    // Points the game at an address without starting anything (tests).
    static void SetCurrentUrl(std::string url);

  private:
    BackendService() = default;
    std::unique_ptr<BackendServer> server_;
    std::string url_;
};

}  // namespace platform::backend
