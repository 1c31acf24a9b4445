/*
 * Settles one settings address at start-up and publishes it in a process-wide string, so callers
 * can read it without holding the service. The address comes from an embedded server started here
 * or from an outside http(s) URL, and the destructor withdraws it. One mutex guards the string.
 */
#include "platform/settings/SettingsService.h"

#include <mutex>

#include "platform/settings/SettingsServer.h"

namespace platform::settings {
namespace {
std::mutex& UrlMutex() {
    static std::mutex m;
    return m;
}
std::string& Url() {
    static std::string url;
    return url;
}
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

std::unique_ptr<SettingsService> SettingsService::Start(const std::string& settingsUrlOption,
                                                        std::string* error) {
    std::unique_ptr<SettingsService> service(new SettingsService());
    if (settingsUrlOption.empty() || settingsUrlOption == kEmbedded) {
        service->server_ = SettingsServer::Start(BundledSettingsDocument(), error);
        if (!service->server_) return nullptr;
        service->url_ = service->server_->url();
    } else if (StartsWith(settingsUrlOption, "http://") || StartsWith(settingsUrlOption, "https://")) {
        // The loop strips a whole run of trailing slashes, not just one.
        service->url_ = settingsUrlOption;
        while (!service->url_.empty() && service->url_.back() == '/') service->url_.pop_back();
    } else {
        if (error) *error = "--settings-url must be an http:// or https:// address, or \"embedded\"";
        return nullptr;
    }
    // Reached only on success, so a failed Start leaves an address published earlier untouched.
    SetCurrentUrl(service->url_);
    return service;
}

SettingsService::~SettingsService() {
    std::lock_guard lock(UrlMutex());
    // A different address published since then stays; only a matching one is cleared.
    if (Url() == url_) Url().clear();
}

std::string SettingsService::CurrentUrl() {
    std::lock_guard lock(UrlMutex());
    return Url();
}

void SettingsService::SetCurrentUrl(std::string url) {
    std::lock_guard lock(UrlMutex());
    Url() = std::move(url);
}

}  // namespace platform::settings
