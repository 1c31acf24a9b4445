#pragma once
// Which settings server the game asks, chosen once at start-up.
//
// Start-up: auto settings = platform::settings::SettingsService::Start(settingsUrlOption, &error);
// with settingsUrlOption the --settings-url value, or "embedded" (or empty) for the built-in server. Keep
// the object until exit (it owns the embedded server). The ad layer finds the address through
// SettingsService::CurrentUrl().

#include <memory>
#include <string>

namespace platform::settings {

class SettingsServer;

class SettingsService {
  public:
    static constexpr const char* kEmbedded = "embedded";

    // Null with `error` when the embedded server cannot start or the address is not http(s); the game
    // then runs on its stored settings.
    static std::unique_ptr<SettingsService> Start(const std::string& settingsUrlOption, std::string* error);
    ~SettingsService();
    SettingsService(const SettingsService&) = delete;
    SettingsService& operator=(const SettingsService&) = delete;

    const std::string& url() const { return url_; }
    SettingsServer* embeddedServer() const { return server_.get(); }

    // The address of the settings server (no trailing slash); empty when none was started.
    static std::string CurrentUrl();
    static void SetCurrentUrl(std::string url);

  private:
    SettingsService() = default;
    std::unique_ptr<SettingsServer> server_;
    std::string url_;
};

}  // namespace platform::settings
