#pragma once
// The publisher's settings server as the game ships it: a small HTTP server on the loopback address that
// serves the bundled ad settings document, so the game's business side works with no outside service.
// The game starts it in-process unless --settings-url points at another one.
//
//   GET /api/config/zandorv2android   needs the header "H-Offer-version: 1.0" (else 400)
//        -> 200 the document: a JSON array of {"id","key_name","string_value","int_value"}
//   GET /                              -> 200 "ok" (what the connectivity check asks)
//   GET /promotion/<game>/<n>.png      -> a frame of the promoted game's clip (404 past the last one)
//   GET /promotion/impression?...      -> 200, counted   GET /promotion/click?... -> 200, counted

#include <memory>
#include <string>

namespace platform::settings {

class SettingsServer {
  public:
    static constexpr const char* kDocumentPath = "/api/config/zandorv2android";
    static constexpr int kPromotionFrames = 12;

    // Serves the document file at `documentPath` (read at every request, so an edited file is served as
    // it is now) on 127.0.0.1 at `port` (0: any free one). Null with `error` when it cannot listen.
    static std::unique_ptr<SettingsServer> Start(const std::string& documentPath, std::string* error,
                                                 int port = 0);
    ~SettingsServer();
    SettingsServer(const SettingsServer&) = delete;
    SettingsServer& operator=(const SettingsServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>"
    std::string url() const;

    // What the promotion reports received: their count and the raw query of the last one.
    int impressions() const;
    int clicks() const;
    std::string lastReportQuery() const;

  private:
    struct Impl;
    explicit SettingsServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The bundled document: $ZANDOR_ADS_DATA_DIR/zandorv2android.json, else the game's data/ads folder.
std::string BundledSettingsDocument();
std::string AdsDataDirectory();

}  // namespace platform::settings
