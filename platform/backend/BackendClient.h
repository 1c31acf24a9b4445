#pragma once
// The game's side of the statistics backend: device login and statistic updates over HTTP. Calls return at
// once; their results arrive through the HTTP client's main-thread queue. A backend that is down, slow or
// answers garbage yields a failed result with an error text, never a wait.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// How a call ended when it failed: whether trying the same call again later may succeed.
struct BackendFailure {
    long status = 0;           // the HTTP status; 0 when no answer arrived
    bool unreachable = false;  // no answer at all (refused, timed out, cut off)

    // The backend was not there, overloaded or failing on its side: the call may succeed later.
    bool worthRetrying() const { return unreachable || status == 429 || status >= 500; }
};

struct LoginResult : BackendFailure {
    bool ok = false;
    std::string sessionToken;
    std::string playerId;
    bool newlyCreated = false;
    std::string error;
};

struct BackendResult : BackendFailure {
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
    // Several statistics in one request (the backend takes 1 to 25 at a time), stored together or not at all.
    void UpdateStatistics(const std::string& sessionToken,
                          const std::vector<std::pair<std::string, int>>& values,
                          std::function<void(const BackendResult&)> done);

    const std::string& baseUrl() const { return baseUrl_; }

  private:
    http::HttpClient& http_;
    std::string baseUrl_;
};

}  // namespace platform::backend
