/*
 * Transport failures come back as plain values that a test can compare: status 0, an empty token
 * or false. RawClient sends well-formed HTTP with any body and token, while Socket sends arbitrary
 * bytes and looks only at the status line or at the connection closing. StartServerOn opens the
 * store first and then hands its ownership to the server.
 */
#pragma once
// Talks to a backend server directly, the way a hostile or broken client could, and starts servers on a
// store for the tests.

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/backend/BackendServer.h"
#include "platform/backend/BackendStore.h"

namespace testing_support {

inline std::unique_ptr<platform::backend::BackendServer> StartServerOn(
    const std::string& database, platform::backend::ServerOptions options = {}) {
    std::string error;
    auto store = platform::backend::OpenBackendStore(database, &error);
    EXPECT_TRUE(store) << error;
    if (!store) return nullptr;
    auto server = platform::backend::BackendServer::Start(std::move(store), options, &error);
    EXPECT_TRUE(server) << error;
    return server;
}

struct RawClient {
    httplib::Client http;
    explicit RawClient(int port) : http("127.0.0.1", port) { http.set_read_timeout(5, 0); }
    std::pair<int, nlohmann::json> Post(const std::string& path, const std::string& body,
                                        const std::string& token = "") {
        httplib::Headers headers;
        // An empty token sends no Authorization header at all, rather than an empty one.
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        auto r = http.Post(path.c_str(), headers, body, "application/json");
        if (!r) return {0, nlohmann::json()};
        // With exceptions turned off, a body that is not JSON gives a discarded value instead of
        // throwing.
        return {r->status, nlohmann::json::parse(r->body, nullptr, false)};
    }
    std::pair<int, nlohmann::json> Get(const std::string& path, const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        auto r = http.Get(path.c_str(), headers);
        if (!r) return {0, nlohmann::json()};
        return {r->status, nlohmann::json::parse(r->body, nullptr, false)};
    }
    std::string Login(const std::string& device, bool create = true) {
        auto [status, body] =
            Post("/client/login-with-device",
                 nlohmann::json{{"titleId", "T"}, {"deviceId", device}, {"createAccount", create}}.dump());
        // An empty string means any failure, including a 200 answer without a token.
        return status == 200 ? body.value("sessionToken", "") : "";
    }
    nlohmann::json Statistics(const std::string& token) {
        // Asking for a missing key yields null, so a failed request also gives null here.
        return Get("/client/statistics", token).second["statistics"];
    }
};

// A plain TCP connection for what an HTTP client library will not send.
class Socket {
  public:
    explicit Socket(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        timeval tv{5, 0};
        // Each recv gives up after 5 s of silence, so a server that says nothing cannot hang a
        // test.
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    ~Socket() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    bool connected() const { return connected_; }
    // False once the server has closed the connection.
    bool Send(const std::string& bytes) {
        // MSG_NOSIGNAL makes a write to a closed connection return an error; otherwise SIGPIPE
        // could end the test process.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Whether the server closed the connection within 5 s (reading and dropping what it sent).
    bool ClosedByServer() {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            // Zero bytes is an orderly close, and ECONNRESET is an abrupt one; any other error,
            // such as the timeout, counts as still open.
            if (n == 0 || (n < 0 && errno == ECONNRESET)) return true;
            if (n < 0) return false;
        }
    }
    // The status of the first answer, 0 when none came.
    int ReadStatus() {
        std::string out;
        char buffer[1024];
        ssize_t n;
        // TCP may deliver the status line in pieces, so they are gathered until the first line
        // end.
        while (out.find("\r\n") == std::string::npos && (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0)
            out.append(buffer, static_cast<size_t>(n));
        if (out.rfind("HTTP/1.", 0) != 0 || out.size() < 12) return 0;
        // In "HTTP/1.1 200 OK" the code starts at index 9, and atoi stops at the space after it,
        // giving 200.
        return std::atoi(out.c_str() + 9);
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

}  // namespace testing_support
