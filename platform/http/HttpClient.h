#pragma once
// HTTP on a worker thread. Requests never block the caller; their results come back through a queue that
// the main thread drains with Pump(), so callbacks run on the main thread between frames.
//
// Frame loop: the program calls platform::http::HttpClient::PumpDefault() once per frame.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::http {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpResponse {
    long status = 0;  // 0 when no response arrived
    std::string body;
    // No usable response: unreachable, timed out, refused, TLS failure, over the size limit.
    bool networkError = false;
    std::string error;
};

struct HttpOptions {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    size_t maxResponseBytes = 1 << 20;
};

class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpOptions options = {});
    // Cancels what is in flight; callbacks not yet pumped are dropped.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Only http and https addresses are fetched; TLS peers are always verified.
    void Send(HttpRequest request, Callback callback);
    void Get(std::string url, std::vector<std::pair<std::string, std::string>> headers, Callback callback);
    void Post(std::string url, std::vector<std::pair<std::string, std::string>> headers, std::string body,
              Callback callback);

    // Runs the callbacks of finished requests on the calling thread; answers how many ran.
    int Pump();
    // Requests sent and not yet pumped.
    int outstanding() const;
    const HttpOptions& options() const { return options_; }

    // The process's client, made on first use; the program shuts it down before exit.
    static HttpClient& Default();
    static void PumpDefault();
    static void ShutdownDefault();

    struct Transfer;  // one request on the worker thread

  private:
    struct Finished {
        Callback callback;
        HttpResponse response;
    };
    void Run();

    HttpOptions options_;
    void* multi_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> queued_;
    std::vector<Finished> finished_;
    std::vector<Finished> running_;  // reused by Pump so draining allocates nothing once warm
    int outstanding_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

// Whether the device has a network interface that is up, other than loopback (the platform's notion of
// internet reachability; it says nothing about whether a server answers).
bool HasNetworkInterface();

}  // namespace platform::http
