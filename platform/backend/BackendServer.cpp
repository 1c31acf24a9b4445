#include "platform/backend/BackendServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/backend/BackendProtocol.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/SqliteBackendStore.h"
#include "platform/files/PlatformLog.h"

namespace platform::backend {
namespace {

using nlohmann::json;

// Each byte gives two digits, high half first: 0xAF becomes "af", since 0xAF >> 4 is 10 and 0xAF &
// 15 is 15.
std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

// Only a digest of each session token (and of each client address) is stored, so the database never holds
// a usable token.
std::string Digest(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), digest, &n, EVP_sha256(), nullptr);
    return Hex(digest, n);
}

// 32 random bytes make a token of 64 hex characters. Without randomness there is no token at all,
// and Login then undoes its transaction.
std::optional<std::string> NewSessionToken() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return std::nullopt;
    return Hex(bytes, sizeof bytes);
}

std::string Iso8601(int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

enum class Route { Login, PutStatistics, ReadStatistics, Health, NotFound, WrongMethod };

Route RouteOf(std::string_view method, std::string_view path) {
    const bool post = method == MHD_HTTP_METHOD_POST;
    const bool get = method == MHD_HTTP_METHOD_GET || method == MHD_HTTP_METHOD_HEAD;
    if (path == "/client/login-with-device") return post ? Route::Login : Route::WrongMethod;
    if (path == "/client/statistics")
        return post ? Route::PutStatistics : get ? Route::ReadStatistics : Route::WrongMethod;
    if (path == "/health") return get ? Route::Health : Route::WrongMethod;
    return Route::NotFound;
}

// What one request has gathered between the calls the HTTP library makes for it.
struct Request {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::string method;
    std::string path;
    Route route = Route::NotFound;
    int64_t playerId = 0;
    std::string body;
    size_t discarded = 0;  // bytes past the limit, read and dropped
    int status = 0;
};

// A chunked body a little over the limit is read to its end and dropped, so that its sender learns why
// (413); past this much the connection is closed instead of reading on.
constexpr size_t kMaxDiscardedBytes = 1 << 20;

std::string ClientAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr) return "unknown";
    char text[INET6_ADDRSTRLEN] = "unknown";
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}

// The listening socket, made here so that a port of 0 can be read back and any address family works.
int Listen(const std::string& host, int port, std::string* error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        *error = "cannot resolve " + host + ": " + gai_strerror(rc);
        return -1;
    }
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 1024) != 0) {
            *error = "cannot listen on " + host + ":" + service + ": " + std::strerror(errno);
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

int BoundPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return -1;
}

}  // namespace

struct BackendServer::Impl {
    std::unique_ptr<BackendStore> store;
    ServerOptions options;
    MHD_Daemon* daemon = nullptr;
    int listenFd = -1;
    int port = 0;
    std::atomic<int> inFlight{0};
    std::atomic<bool> stopping{false};

    ~Impl() {
        // A running daemon owns the listening socket and closes it.
        if (daemon)
            MHD_stop_daemon(daemon);
        else if (listenFd >= 0)
            ::close(listenFd);
    }

    int64_t Now() const { return options.clock ? options.clock() : SystemSeconds(); }

    MHD_Result Answer(MHD_Connection* connection, Request& request, int status, const json& body) {
        request.status = status;
        const std::string text = body.dump(-1, ' ', false, json::error_handler_t::replace);
        MHD_Response* response = MHD_create_response_from_buffer(text.size(), const_cast<char*>(text.data()),
                                                                 MHD_RESPMEM_MUST_COPY);
        if (!response) return MHD_NO;
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json");
        if (status == MHD_HTTP_TOO_MANY_REQUESTS) MHD_add_response_header(response, "Retry-After", "60");
        // Once stopping, every answer ends its connection so that none lingers past the stop.
        if (stopping) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(status), response);
        MHD_destroy_response(response);
        return queued;
    }
    MHD_Result Error(MHD_Connection* connection, Request& request, int status, const std::string& message) {
        return Answer(connection, request, status, json{{"error", message}});
    }
    MHD_Result Unavailable(MHD_Connection* connection, Request& request) {
        return Error(connection, request, MHD_HTTP_SERVICE_UNAVAILABLE,
                     "the database is out of reach; try again");
    }

    // Called once the headers are in, before any of the body is read: the token and the declared size are
    // checked first, so a stranger cannot make the server read (or parse) a large body.
    std::optional<MHD_Result> Screen(MHD_Connection* connection, Request& request) {
        switch (request.route) {
            case Route::NotFound:
                return Error(connection, request, MHD_HTTP_NOT_FOUND, "no such address");
            case Route::WrongMethod:
                return Error(connection, request, MHD_HTTP_METHOD_NOT_ALLOWED, "method not allowed here");
            default:
                break;
        }
        if (const char* length =
                MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
            char* end = nullptr;
            errno = 0;
            const unsigned long long declared = std::strtoull(length, &end, 10);
            if (errno != 0 || declared > kMaxBodyBytes)
                return Error(connection, request, MHD_HTTP_CONTENT_TOO_LARGE, "body over 16 KiB");
        }
        if (request.route == Route::PutStatistics || request.route == Route::ReadStatistics) {
            const char* auth =
                MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_AUTHORIZATION);
            const std::string_view prefix = "Bearer ";
            const std::string_view value = auth ? auth : "";
            if (value.size() <= prefix.size() || value.substr(0, prefix.size()) != prefix)
                return Error(connection, request, MHD_HTTP_UNAUTHORIZED, "missing or invalid session token");
            const int64_t notBefore = Now() - options.sessionLifetimeSeconds;
            switch (store->SessionPlayer(Digest(value.substr(prefix.size())), notBefore, &request.playerId)) {
                case StoreStatus::Ok:
                    break;
                case StoreStatus::NotFound:
                    return Error(connection, request, MHD_HTTP_UNAUTHORIZED,
                                 "missing or invalid session token");
                case StoreStatus::Unavailable:
                    return Unavailable(connection, request);
                default:
                    return Error(connection, request, MHD_HTTP_INTERNAL_SERVER_ERROR,
                                 "cannot check the session");
            }
        }
        return std::nullopt;
    }

    MHD_Result Login(MHD_Connection* connection, Request& request) {
        auto parsed = ParseLoginBody(request.body);
        if (auto* bad = std::get_if<BodyError>(&parsed))
            return Error(connection, request, MHD_HTTP_BAD_REQUEST, bad->message);
        const std::optional<std::string> token = NewSessionToken();
        if (!token)
            return Error(connection, request, MHD_HTTP_INTERNAL_SERVER_ERROR,
                         "no randomness for a session token");
        LoginRecord record;
        record.body = std::move(std::get<LoginBody>(parsed));
        record.tokenDigest = Digest(*token);
        record.clientAddressDigest = Digest(ClientAddress(connection));
        record.now = Now();
        record.accountsPerWindow = options.accountsPerWindow;
        record.accountWindowSeconds = options.accountWindowSeconds;
        const LoginOutcome outcome = store->Login(record);
        switch (outcome.status) {
            case StoreStatus::Ok:
                return Answer(connection, request, MHD_HTTP_OK,
                              json{{"sessionToken", *token},
                                   {"playerId", std::to_string(outcome.playerId)},
                                   {"newlyCreated", outcome.created}});
            case StoreStatus::NotFound:
                return Error(connection, request, MHD_HTTP_NOT_FOUND, "no account for this device");
            case StoreStatus::Limited:
                return Error(connection, request, MHD_HTTP_TOO_MANY_REQUESTS,
                             "too many new accounts from this address; try again later");
            case StoreStatus::Unavailable:
                LogWarning("backend login: " + outcome.error);
                return Unavailable(connection, request);
            case StoreStatus::Failed:
                break;
        }
        LogError("backend login: " + outcome.error);
        return Error(connection, request, MHD_HTTP_INTERNAL_SERVER_ERROR, "cannot log in");
    }

    MHD_Result PutStatistics(MHD_Connection* connection, Request& request) {
        auto parsed = ParseStatisticsBody(request.body);
        if (auto* bad = std::get_if<BodyError>(&parsed))
            return Error(connection, request, MHD_HTTP_BAD_REQUEST, bad->message);
        const auto& values = std::get<StatisticsBody>(parsed).statistics;
        std::string why;
        switch (store->PutStatistics(request.playerId, values, Now(), &why)) {
            case StoreStatus::Ok:
                return Answer(connection, request, MHD_HTTP_OK, json{{"updated", values.size()}});
            case StoreStatus::Unavailable:
                LogWarning("backend statistics: " + why);
                return Unavailable(connection, request);
            default:
                LogError("backend statistics: " + why);
                return Error(connection, request, MHD_HTTP_INTERNAL_SERVER_ERROR,
                             "cannot store the statistics");
        }
    }

    MHD_Result ReadStatistics(MHD_Connection* connection, Request& request) {
        std::vector<StoredStatistic> stored;
        switch (store->ReadStatistics(request.playerId, &stored)) {
            case StoreStatus::Ok:
                break;
            case StoreStatus::Unavailable:
                return Unavailable(connection, request);
            default:
                return Error(connection, request, MHD_HTTP_INTERNAL_SERVER_ERROR,
                             "cannot read the statistics");
        }
        json list = json::array();
        for (const StoredStatistic& s : stored)
            list.push_back({{"name", s.name}, {"value", s.value}, {"updatedAt", Iso8601(s.updatedAt)}});
        return Answer(connection, request, MHD_HTTP_OK, json{{"statistics", list}});
    }

    MHD_Result OnRequest(MHD_Connection* connection, const char* url, const char* method, const char* upload,
                         size_t* uploadSize, void** state) {
        if (!*state) {
            auto* request = new Request;
            *state = request;
            ++inFlight;
            request->method = method;
            request->path = url;
            request->route = RouteOf(request->method, request->path);
            if (auto answered = Screen(connection, *request)) return *answered;
            return MHD_YES;
        }
        Request& request = *static_cast<Request*>(*state);
        if (*uploadSize > 0) {
            // A body without a declared length (chunked) is bounded here: nothing past the limit is kept.
            if (request.discarded > 0 || request.body.size() + *uploadSize > kMaxBodyBytes) {
                request.discarded += *uploadSize;
                request.body.clear();
                if (request.discarded > kMaxDiscardedBytes) return MHD_NO;
            } else {
                request.body.append(upload, *uploadSize);
            }
            *uploadSize = 0;
            return MHD_YES;
        }
        if (request.discarded > 0)
            return Error(connection, request, MHD_HTTP_CONTENT_TOO_LARGE, "body over 16 KiB");
        switch (request.route) {
            case Route::Login:
                return Login(connection, request);
            case Route::PutStatistics:
                return PutStatistics(connection, request);
            case Route::ReadStatistics:
                return ReadStatistics(connection, request);
            case Route::Health: {
                const bool up = store->Ping();
                return Answer(connection, request, up ? MHD_HTTP_OK : MHD_HTTP_SERVICE_UNAVAILABLE,
                              json{{"status", up ? "ok" : "database out of reach"}});
            }
            default:
                return Error(connection, request, MHD_HTTP_NOT_FOUND, "no such address");
        }
    }

    static MHD_Result Dispatch(void* self, MHD_Connection* connection, const char* url, const char* method,
                               const char*, const char* upload, size_t* uploadSize, void** state) {
        return static_cast<Impl*>(self)->OnRequest(connection, url, method, upload, uploadSize, state);
    }
    static void Completed(void* self, MHD_Connection*, void** state, MHD_RequestTerminationCode how) {
        static_cast<Impl*>(self)->OnCompleted(state, how);
    }

    void OnCompleted(void** state, MHD_RequestTerminationCode how) {
        auto* request = static_cast<Request*>(*state);
        if (!request) return;
        *state = nullptr;
        if (options.requestLog) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - request->start)
                    .count();
            json line{{"time", Iso8601(SystemSeconds())},
                      {"method", request->method},
                      {"path", request->path.substr(0, 128)},
                      {"status", request->status},
                      {"ms", std::round(ms * 100) / 100}};
            if (how != MHD_REQUEST_TERMINATED_COMPLETED_OK) line["closed"] = static_cast<int>(how);
            options.requestLog(line.dump(-1, ' ', false, json::error_handler_t::replace));
        }
        delete request;
        --inFlight;
    }
};

namespace {

void OnLibraryError(void*, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    std::string line = text;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    LogWarning("backend server: " + line);
}

}  // namespace

BackendServer::BackendServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
BackendServer::~BackendServer() {
    Stop(std::chrono::milliseconds(2000));
}

std::unique_ptr<BackendServer> BackendServer::Start(const std::string& databasePath, std::string* error,
                                                    int port) {
    std::string why;
    std::unique_ptr<BackendStore> store = SqliteBackendStore::Open(databasePath, &why);
    if (!store) {
        if (error) *error = why;
        return nullptr;
    }
    ServerOptions options;
    options.port = port;
    return Start(std::move(store), options, error);
}

std::unique_ptr<BackendServer> BackendServer::Start(std::unique_ptr<BackendStore> store,
                                                    const ServerOptions& options, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->store = std::move(store);
    impl->options = options;
    std::string why;
    impl->listenFd = Listen(options.host, options.port, &why);
    if (impl->listenFd < 0) {
        if (error) *error = why;
        return nullptr;
    }
    impl->port = BoundPort(impl->listenFd);
    Impl* self = impl.get();
    const unsigned threads = static_cast<unsigned>(std::max(1, options.threads));
    impl->daemon = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ITC | MHD_USE_ERROR_LOG, 0, nullptr,
        nullptr, &Impl::Dispatch, self, MHD_OPTION_EXTERNAL_LOGGER, &OnLibraryError, nullptr,
        MHD_OPTION_LISTEN_SOCKET, impl->listenFd, MHD_OPTION_THREAD_POOL_SIZE, threads,
        MHD_OPTION_CONNECTION_LIMIT, options.maxConnections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        options.maxConnectionsPerAddress, MHD_OPTION_CONNECTION_TIMEOUT, options.idleTimeoutSeconds,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(64 * 1024), MHD_OPTION_NOTIFY_COMPLETED,
        &Impl::Completed, self, MHD_OPTION_END);
    if (!impl->daemon) {
        ::close(impl->listenFd);
        impl->listenFd = -1;
        if (error)
            *error = "cannot start the backend server on " + options.host + ":" + std::to_string(impl->port);
        return nullptr;
    }
    return std::unique_ptr<BackendServer>(new BackendServer(std::move(impl)));
}

void BackendServer::Stop(std::chrono::milliseconds grace) {
    Impl& impl = *impl_;
    if (!impl.daemon) return;
    impl.stopping = true;
    // No new connections from here on; the requests already begun are answered before the daemon stops.
    const MHD_socket listening = MHD_quiesce_daemon(impl.daemon);
    if (listening != MHD_INVALID_SOCKET && listening == impl.listenFd) {
        ::close(impl.listenFd);
        impl.listenFd = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (impl.inFlight > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    MHD_stop_daemon(impl.daemon);
    impl.daemon = nullptr;
    impl.listenFd = -1;  // the daemon closes a socket it still owned
}

int BackendServer::port() const {
    return impl_->port;
}

std::string BackendServer::url() const {
    const std::string& host = impl_->options.host;
    const bool any = host == "0.0.0.0" || host == "::" || host.empty();
    const bool v6 = host.find(':') != std::string::npos && !any;
    return "http://" +
           (any  ? std::string("127.0.0.1")
            : v6 ? "[" + host + "]"
                 : host) +
           ":" + std::to_string(impl_->port);
}

BackendStore& BackendServer::store() {
    return *impl_->store;
}

}  // namespace platform::backend
