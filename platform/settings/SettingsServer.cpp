/*
 * Runs a small HTTP server on the loopback address that hands out one settings document, draws PNG
 * clip frames on request, and counts impression and click reports. Start builds the shared state,
 * registers the routes, binds the port and only then launches the listening thread. Handlers run
 * on the server's own threads and reach that state through a raw pointer, so the counters are
 * atomic while the last query and the frame cache each have a mutex. Destruction stops the server
 * and joins the thread before the state goes away.
 */
#include "platform/settings/SettingsServer.h"

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/render/ImageFile.h"

#ifndef ZANDOR_DEFAULT_ADS_DATA_DIR
// A relative path, so it resolves against the process's working directory; a build may define its
// own.
#define ZANDOR_DEFAULT_ADS_DATA_DIR "data/ads"
#endif

namespace platform::settings {
namespace {

// 1,048,576 bytes; a document of exactly this size still passes.
constexpr size_t kMaxDocumentBytes = 1 << 20;

// Leaves `out` untouched on failure. An empty file counts as a success and yields an empty string.
bool ReadFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > kMaxDocumentBytes) return false;
    *out = text.str();
    return true;
}

// Accepts 1 to 64 characters; "a.b" passes, "a..b" does not. The cast matters because isalnum is
// undefined for negative char values.
bool SafeGameName(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
    return s.find("..") == std::string::npos;
}

// A frame of a promoted game's clip: the game's own sky and road, and a car that crosses it over the
// clip. Made on request, so the clip ships as code and not as files.
std::vector<uint8_t> PromotionFrame(const std::string& game, int frame) {
    constexpr int w = 320, h = 180;
    // FNV-1a, so a name gets the same colours in every run, which std::hash does not promise.
    uint32_t hash = 2166136261u;
    for (char c : game) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    // The remainders keep each sum within a byte: red here spans 90 to 209, blue 170 to 249, and
    // the car's red below stops at 254.
    const uint8_t skyR = 90 + hash % 120, skyG = 140 + (hash >> 8) % 90, skyB = 170 + (hash >> 16) % 80;
    const uint8_t carR = 200 + (hash >> 4) % 55, carG = 40 + (hash >> 12) % 120,
                  carB = 40 + (hash >> 20) % 80;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    const float t = static_cast<float>(frame) / SettingsServer::kPromotionFrames;
    // Frame 0 puts the 60-pixel car at x = -60, just out of view; halfway through it is at 130. It
    // would reach 320 only at t = 1, one frame past the last.
    const int carX = static_cast<int>(-60 + t * (w + 60));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t r = skyR, g = skyG, b = skyB;
            // Row 0 is the top. Later layers overwrite earlier ones, so the order of these tests
            // is the drawing order: the car has to come after the road and its dashes.
            if (y > h * 0.55f) r = 96, g = 180, b = 80;                                  // grass
            if (y > h * 0.62f && y < h * 0.88f) r = g = b = 70;                          // road
            if (y > h * 0.745f && y < h * 0.765f && (x / 20) % 2 == 0) r = g = b = 235;  // dashes
            const bool body = x >= carX && x < carX + 60 && y > h * 0.66f && y < h * 0.78f;
            const bool cabin = x >= carX + 14 && x < carX + 44 && y > h * 0.6f && y <= h * 0.66f;
            if (body || cabin) r = carR, g = carG, b = carB;
            // A disc around (256, 36) with a radius of about 14 pixels, well above the grass, so
            // painting it last never covers the car.
            const float sunDx = x - w * 0.8f, sunDy = y - h * 0.2f;
            if (sunDx * sunDx + sunDy * sunDy < 200) r = 255, g = 230, b = 120;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    }
    std::vector<uint8_t> png;
    platform::render::EncodePng(w, h, rgba.data(), png);
    return png;
}

}  // namespace

// Reads the environment on each call; a variable set to an empty string counts as unset.
std::string AdsDataDirectory() {
    if (const char* env = std::getenv("ZANDOR_ADS_DATA_DIR"); env && env[0]) return env;
    return ZANDOR_DEFAULT_ADS_DATA_DIR;
}

std::string BundledSettingsDocument() {
    return (std::filesystem::path(AdsDataDirectory()) / "zandorv2android.json").string();
}

struct SettingsServer::Impl {
    std::string documentPath;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> impressions{0};
    std::atomic<int> clicks{0};
    mutable std::mutex mutex;
    std::string lastQuery;
    // Encoded clip frames: every player that prepares a clip asks for all of them again, and encoding a
    // picture costs far more than a frame of the game. A few games' worth are kept.
    static constexpr size_t kKeptFrames = 8 * kPromotionFrames;
    // Separate from `mutex`, so reports and frame lookups do not wait for each other.
    std::mutex framesMutex;
    std::map<std::pair<std::string, int>, std::string> frames;

    // Drawing happens outside the lock, so two requests for the same new frame may both draw it.
    // That is harmless: the picture depends only on the key, and emplace keeps the first copy.
    std::string Frame(const std::string& game, int frame) {
        const std::pair<std::string, int> key{game, frame};
        {
            std::lock_guard lock(framesMutex);
            if (auto it = frames.find(key); it != frames.end()) return it->second;
        }
        const std::vector<uint8_t> png = PromotionFrame(game, frame);
        std::string body(png.begin(), png.end());
        std::lock_guard lock(framesMutex);
        // Nothing is evicted. Once the cache is full, further new frames are drawn again for each
        // request.
        if (frames.size() < kKeptFrames) frames.emplace(key, body);
        return body;
    }

    // The join must finish before any member is destroyed, since handlers use them. After a failed
    // bind there is no thread, hence the joinable check.
    ~Impl() {
        server.stop();
        if (thread.joinable()) thread.join();
    }

    // Keeps the query as sent, without decoding: "/promotion/click?a=1&b=2" stores "a=1&b=2". A
    // report without a query clears the previous one.
    void Report(const httplib::Request& req, httplib::Response& res, std::atomic<int>& counter) {
        ++counter;
        const size_t q = req.target.find('?');
        std::lock_guard lock(mutex);
        lastQuery = q == std::string::npos ? std::string() : req.target.substr(q + 1);
        res.set_content("ok", "text/plain");
    }
};

SettingsServer::SettingsServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
SettingsServer::~SettingsServer() = default;

std::unique_ptr<SettingsServer> SettingsServer::Start(const std::string& documentPath, std::string* error,
                                                      int port) {
    auto impl = std::make_unique<Impl>();
    impl->documentPath = documentPath;
    // Stays valid after `impl` is moved into the SettingsServer, because only the pointer moves,
    // not the object.
    Impl* self = impl.get();
    impl->server.set_payload_max_length(4096);
    impl->server.set_read_timeout(5, 0);
    impl->server.set_write_timeout(5, 0);
    // A connection is kept only while requests follow each other (a clip's frames come in a burst): the
    // server's workers wait out an idle kept connection before they notice a stop, so a longer wait would
    // hold up every exit of the program whose clients still hold one open.
    impl->server.set_keep_alive_timeout(0);
    impl->server.Get(kDocumentPath, [self](const httplib::Request& req, httplib::Response& res) {
        // A missing header reads as an empty string and is refused too.
        if (req.get_header_value("H-Offer-version") != "1.0") {
            res.status = 400;
            res.set_content("{\"error\":\"H-Offer-version 1.0 expected\"}", "application/json");
            return;
        }
        std::string body;
        // Read anew for each request, so an edited document is served without a restart.
        if (!ReadFile(self->documentPath, &body)) {
            res.status = 500;
            res.set_content("{\"error\":\"the settings document cannot be read\"}", "application/json");
            return;
        }
        res.set_content(body, "application/json");
    });
    impl->server.Get(
        "/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    impl->server.Get(R"(/promotion/impression)", [self](const httplib::Request& req, httplib::Response& res) {
        self->Report(req, res, self->impressions);
    });
    impl->server.Get(R"(/promotion/click)", [self](const httplib::Request& req, httplib::Response& res) {
        self->Report(req, res, self->clicks);
    });
    impl->server.Get(R"(/promotion/([^/]+)/(\d+)\.png)",
                     [self](const httplib::Request& req, httplib::Response& res) {
                         const std::string game = req.matches[1];
                         const int frame = std::atoi(std::string(req.matches[2]).c_str());
                         // Checked before the cache is touched, so refused requests take no slot
                         // in it.
                         if (!SafeGameName(game) || frame < 0 || frame >= kPromotionFrames) {
                             res.status = 404;
                             return;
                         }
                         res.set_content(self->Frame(game, frame), "image/png");
                     });
    const char* host = "127.0.0.1";
    // Port 0 lets the system choose. The two bind calls answer differently, a port number or a
    // bool, so both are reduced to a port or a value that is not positive.
    impl->port =
        port == 0 ? impl->server.bind_to_any_port(host) : (impl->server.bind_to_port(host, port) ? port : -1);
    if (impl->port <= 0) {
        if (error) *error = "cannot listen on " + std::string(host) + ":" + std::to_string(port);
        return nullptr;
    }
    impl->thread = std::thread([self] { self->server.listen_after_bind(); });
    // stop() only reaches a server whose loop has begun; one stopped before that would listen forever.
    for (int i = 0; i < 2000 && !impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::unique_ptr<SettingsServer>(new SettingsServer(std::move(impl)));
}

int SettingsServer::port() const {
    return impl_->port;
}
std::string SettingsServer::url() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}
int SettingsServer::impressions() const {
    return impl_->impressions;
}
int SettingsServer::clicks() const {
    return impl_->clicks;
}
// Returns a copy made under the lock, as a handler may replace the string at the same moment.
std::string SettingsServer::lastReportQuery() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lastQuery;
}

}  // namespace platform::settings
