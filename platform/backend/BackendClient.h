#pragma once
// The game's side of the statistics backend: device login and statistic updates over HTTP. Calls return at
// once; their results arrive through the HTTP client's main-thread queue. A backend that is down, slow or
// answers garbage yields a failed result with an error text, never a wait.

#include <cstdint>
#include <functional>
#include <string>

namespace platform::http {
class HttpClient;
}

namespace platform::backend {

struct LoginRequest {
    std::string titleId;
    std::string deviceId;
    std::string deviceModel;
    std::string operatingSystem;
    bool createAccount = true;
};

struct LoginResult {
    bool ok = false;
    std::string sessionToken;
    std::string playerId;
    bool newlyCreated = false;
    std::string error;
};

struct BackendResult {
    bool ok = false;
    std::string error;
};

class BackendClient {
  public:
    // `baseUrl` like "http://127.0.0.1:8080" (no trailing slash needed).
    BackendClient(http::HttpClient& http, std::string baseUrl);

    void LoginWithDevice(const LoginRequest& request, std::function<void(const LoginResult&)> done);
    void UpdateStatistic(const std::string& sessionToken, const std::string& name, int value,
                         std::function<void(const BackendResult&)> done);

    const std::string& baseUrl() const { return baseUrl_; }

  private:
    http::HttpClient& http_;
    std::string baseUrl_;
};

}  // namespace platform::backend
