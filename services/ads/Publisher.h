#pragma once
// The publisher's addresses and this game's identity, shipped as the "Publisher" settings: the
// privacy-policy page, the support mail, the store identifier of the game, and the public address the
// connectivity check asks (empty: the settings server's own, so the embedded default works offline).

#include <string>

#include "services/storage/SettingsObject.h"

namespace HyperCasual {

class Publisher : public SettingsObject<Publisher> {
  public:
    static constexpr const char* kSettingsName = "Publisher";

    std::string privacyPolicyUrl = "https://orvik.example/privacy";
    std::string supportMail = "support@orvik.example";
    std::string applicationIdentifier = "com.orvik.zandor";
    std::string connectivityCheckUrl;

  protected:
    void LoadSettings(const std::string& jsonText) override;
};

}  // namespace HyperCasual
