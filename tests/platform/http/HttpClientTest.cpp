/*
 * Runs the HTTP client against a real httplib server on the loopback address and checks when
 * callbacks run, what a response carries and which failures count as network errors. The server
 * answers on its own threads, while the client hands answers over inside Pump(), so a test that
 * wants an answer sends first and then pumps until its callback has run. A gate in the server
 * holds chosen handlers back, so that a request can time out or lose its client while still open.
 * The percent encoding test at the end stands alone and needs no server.
 */
#include "platform/http/HttpClient.h"
#include "platform/http/UrlEncoding.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "tests/platform/files/ClosedPort.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using platform::http::HttpClient;
using platform::http::HttpOptions;
using platform::http::HttpResponse;

namespace {

// A loopback server for one test; handlers run on its own threads.
class LocalServer {
  public:
    // Binding comes before the thread starts, so port_ is known and fixed by the time url() is
    // used. The system picks the port, so tests running side by side do not clash.
    LocalServer() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() only reaches a server whose loop has begun.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: a handler still waiting at the gate would hold up the shutdown, so the
    // gate opens first. stop() then ends the loop in thread_, and only after that can join()
    // return. A std::thread destroyed while joinable would terminate the process.
    ~LocalServer() {
        Release();
        server.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Lets handlers that wait on the gate go on.
    void Release() {
        // The flag changes under the same mutex that the waiting predicate reads it under, so a
        // wake-up cannot slip in between check and sleep. The gate never closes again, and a
        // second call changes nothing.
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    void WaitAtGate() {
        std::unique_lock lock(m_);
        // Returns at once if the gate is already open. After ten seconds the handler goes on
        // anyway, as the result of the wait is not looked at.
        cv_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
    }
    httplib::Server server;

  private:
    int port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

// Pumps until the callback ran (bounded, so a broken client fails instead of hanging).
HttpResponse Await(HttpClient& client, const std::function<void(HttpClient::Callback)>& send) {
    HttpResponse out;
    bool done = false;
    send([&](const HttpResponse& r) {
        out = r;
        done = true;
    });
    // 2000 rounds of 5 ms allow at least ten seconds; the sleep is skipped once the answer is
    // there.
    for (int i = 0; i < 2000 && !done; ++i) {
        client.Pump();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Not an ASSERT, which cannot be used in a function that returns a value. After a failure the
    // caller gets a default response.
    EXPECT_TRUE(done) << "no answer";
    return out;
}

}  // namespace

TEST(HttpClient, CallbacksRunOnlyInsidePumpOnTheCallingThread) {
    LocalServer server;
    server.server.Get("/config", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("v=" + req.get_header_value("H-Offer-version"), "text/plain");
    });
    HttpClient client;
    const auto mainThread = std::this_thread::get_id();
    bool called = false;
    std::thread::id calledOn;
    HttpResponse got;
    client.Get(server.url("/config"), {{"H-Offer-version", "1.0"}}, [&](const HttpResponse& r) {
        called = true;
        calledOn = std::this_thread::get_id();
        got = r;
    });
    // Even if the server has already answered by now, nothing may be delivered before the first
    // Pump().
    EXPECT_FALSE(called) << "never inside Send";
    EXPECT_EQ(client.outstanding(), 1);
    for (int i = 0; i < 2000 && !called; ++i) {
        client.Pump();
        if (!called) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(called);
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_EQ(got.status, 200);
    EXPECT_FALSE(got.networkError);
    EXPECT_EQ(got.body, "v=1.0");
    EXPECT_EQ(client.outstanding(), 0);
}

TEST(HttpClient, PostSendsTheBodyAndHttpErrorsAreNotNetworkErrors) {
    LocalServer server;
    server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 418;
        res.set_content(req.body, "text/plain");
    });
    HttpClient client;
    const std::string body(20000, 'x');
    HttpResponse r = Await(client, [&](auto cb) {
        client.Post(server.url("/echo"), {{"Content-Type", "text/plain"}}, body, cb);
    });
    EXPECT_EQ(r.status, 418);
    EXPECT_FALSE(r.networkError);
    // Compared as a bool so that a mismatch prints a byte count and not 20,000 characters.
    EXPECT_TRUE(r.body == body) << "echoed " << r.body.size() << " bytes";
}

TEST(HttpClient, FaultsArriveAsNetworkErrors) {
    LocalServer server;
    server.server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'h'), "text/plain");
    });
    server.server.Get("/chunked-huge", [](const httplib::Request&, httplib::Response& res) {
        // Chunked answers carry no Content-Length, so the limit can only be noticed by counting
        // what arrives: the fifth write of 1,000 bytes passes 4096.
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            for (int i = 0; i < 10; ++i) sink.write(std::string(1000, 'c').data(), 1000);
            sink.done();
            return true;
        });
    });
    server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.WaitAtGate();
        res.set_content("late", "text/plain");
    });
    HttpOptions options;
    options.maxResponseBytes = 4096;
    options.totalTimeoutMs = 300;
    HttpClient client(options);

    struct Case {
        const char* what;
        std::string url;
        const char* errorMentions;
    };
    const int closedPort = testing_support::ClosedLoopbackPort();
    const Case cases[] = {
        {"announced size over the limit", server.url("/huge"), "larger than 4096"},
        {"streamed size over the limit", server.url("/chunked-huge"), "larger than 4096"},
        {"slower than the total time-out", server.url("/slow"), "timed out"},
        {"nobody listening", "http://127.0.0.1:" + std::to_string(closedPort) + "/", "connect"},
        {"scheme other than http(s)", "file:///etc/hostname", ""},
    };
    for (const Case& c : cases) {
        // One client serves all cases in turn, so a failed request must not spoil the next one.
        HttpResponse r = Await(client, [&](auto cb) { client.Get(c.url, {}, cb); });
        EXPECT_TRUE(r.networkError) << c.what;
        EXPECT_TRUE(r.body.empty()) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        EXPECT_NE(r.error.find(c.errorMentions), std::string::npos) << c.what << ": " << r.error;
    }
    server.Release();
}

TEST(HttpClient, DestroyingTheClientDropsWhatIsInFlight) {
    LocalServer server;
    server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.WaitAtGate();
        res.set_content("late", "text/plain");
    });
    bool called = false;
    {
        HttpClient client;
        client.Get(server.url("/slow"), {}, [&](const HttpResponse&) { called = true; });
    }
    // Opened only after the client is gone, so the answer cannot have come before its destruction.
    server.Release();
    EXPECT_FALSE(called);
}

TEST(PercentEncode, KeepsEachValueOneValue) {
    struct Case {
        const char* value;
        const char* encoded;
    };
    const Case cases[] = {{"a&b=c", "a%26b%3Dc"},
                          {"two words", "two%20words"},
                          {"ゲーム", "%E3%82%B2%E3%83%BC%E3%83%A0"},
                          {"Az09-._~", "Az09-._~"},
                          {"", ""}};
    // Encoding works byte by byte: the three kana are three UTF-8 bytes each and give nine %XX
    // groups.
    for (const Case& c : cases) EXPECT_EQ(platform::http::PercentEncode(c.value), c.encoded) << c.value;
}
