/*
 * Runs HTTP transfers on one worker thread that drives a curl multi handle. Send queues a Transfer
 * and wakes the worker, which configures an easy handle, runs it and puts the callback and
 * response on the finished list; Pump later takes that list and runs the callbacks on its caller's
 * thread. The mutex guards the two lists, the outstanding count and the stop flag, while the
 * running transfers belong to the worker alone. A process-wide client sits on top, and a separate
 * check looks for a usable network interface.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <mutex>
#include <unordered_map>

#include "platform/files/PlatformLog.h"

namespace platform::http {

// Curl keeps raw pointers into this object (itself, the error buffer, the request body), so it
// stays at one heap address until its easy handle is gone.
struct HttpClient::Transfer {
    HttpRequest request;
    Callback callback;
    HttpResponse response;
    curl_slist* headers = nullptr;
    CURL* easy = nullptr;
    size_t limit = 0;
    // Set by OnBody, so that Run can tell a size abort from any other write error.
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

// Curl may call this many times per response, so the limit is checked against the running total.
// With a limit of 1048576 and 1048000 bytes stored, a chunk of 1000 would make 1049000 and is
// refused whole. This also covers responses that do not announce their length.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    const size_t n = size * count;
    if (t->response.body.size() + n > t->limit) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->response.body.append(data, n);
    return n;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::unique_ptr<HttpClient>& DefaultSlot() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

}  // namespace

// The multi handle must exist before the thread starts, since Run reads it at once.
HttpClient::HttpClient(HttpOptions options) : options_(options) {
    GlobalInit();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Run(); });
}

// The flag is set before the wakeup, so the worker sees it on its next pass instead of sleeping
// out the poll. The join must come before the cleanup because Run uses the multi handle until it
// returns.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::Send(HttpRequest request, Callback callback) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->callback = std::move(callback);
    t->limit = options_.maxResponseBytes;
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(t));
        ++outstanding_;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::Get(std::string url, std::vector<std::pair<std::string, std::string>> headers,
                     Callback callback) {
    Send({HttpRequest::Method::Get, std::move(url), std::move(headers), {}}, std::move(callback));
}

void HttpClient::Post(std::string url, std::vector<std::pair<std::string, std::string>> headers,
                      std::string body, Callback callback) {
    Send({HttpRequest::Method::Post, std::move(url), std::move(headers), std::move(body)},
         std::move(callback));
}

// The swap keeps the lock short and leaves it free while callbacks run, so a callback may call
// Send. It must not call Pump on the same client, which would change running_ during the loop.
int HttpClient::Pump() {
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return 0;
        running_.swap(finished_);
        // The count drops before the callbacks run: with five outstanding and three finished, a
        // callback sees two.
        outstanding_ -= static_cast<int>(running_.size());
    }
    int ran = 0;
    for (Finished& f : running_) {
        if (f.callback) f.callback(f.response);
        ++ran;
    }
    running_.clear();
    return ran;
}

int HttpClient::outstanding() const {
    std::lock_guard lock(mutex_);
    return outstanding_;
}

void HttpClient::Run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    std::vector<std::unique_ptr<Transfer>> incoming;
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            incoming.swap(queued_);
        }
        for (auto& t : incoming) {
            CURL* easy = curl_easy_init();
            t->easy = easy;
            curl_easy_setopt(easy, CURLOPT_URL, t->request.url.c_str());
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(options_.maxResponseBytes));
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
            curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
            for (const auto& [name, value] : t->request.headers)
                t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
            if (t->request.method == HttpRequest::Method::Post) {
                curl_easy_setopt(easy, CURLOPT_POST, 1L);
                // Curl does not copy the body here; it reads it from the Transfer, which therefore
                // has to outlive the request.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->request.body.data());
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(t->request.body.size()));
                // Without this curl waits a second for "100 Continue" on larger bodies.
                t->headers = curl_slist_append(t->headers, "Expect:");
            }
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
            curl_multi_add_handle(multi, easy);
            // Only the unique_ptr moves; the Transfer stays where curl's pointers expect it.
            active.emplace(easy, std::move(t));
        }
        incoming.clear();

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            auto it = active.find(easy);
            if (it == active.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            active.erase(it);
            curl_multi_remove_handle(multi, easy);
            const CURLcode code = msg->data.result;
            if (code == CURLE_OK) {
                // Any completed HTTP exchange lands here, so a 404 gives status 404 with
                // networkError false.
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t->response.status);
            } else {
                t->response.networkError = true;
                // A partial body is dropped, so a failed response never looks like a short good
                // one.
                t->response.body.clear();
                if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                    t->response.error = "response larger than " + std::to_string(t->limit) + " bytes";
                else
                    t->response.error = t->error[0] ? t->error : curl_easy_strerror(code);
            }
            std::lock_guard lock(mutex_);
            finished_.push_back({std::move(t->callback), std::move(t->response)});
        }
        // Sleeps until there is socket activity, a curl timeout, a wakeup from Send or the
        // destructor, or one second has passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Handles leave the multi handle before ~Transfer cleans them up.
    for (auto& [easy, t] : active) curl_multi_remove_handle(multi, easy);
    active.clear();
    std::lock_guard lock(mutex_);
    queued_.clear();
    finished_.clear();
}

HttpClient& HttpClient::Default() {
    auto& slot = DefaultSlot();
    if (!slot) slot = std::make_unique<HttpClient>();
    return *slot;
}

void HttpClient::PumpDefault() {
    if (auto& slot = DefaultSlot()) slot->Pump();
}

// Destroying the client joins its worker; a later Default() would start a new one.
void HttpClient::ShutdownDefault() {
    DefaultSlot().reset();
}

// A failed query counts as no interface, and entries without an address are skipped.
bool HasNetworkInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        const unsigned flags = a->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

}  // namespace platform::http
