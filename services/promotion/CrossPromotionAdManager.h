#pragma once
// Short looping clips that advertise the publisher's other games, picked in turn from a random start,
// with an impression reported when a clip starts and a store page opened on a tap. The list is the
// "CrossPromotionAdSettings" asset; this game is left out of it.

#include <string>
#include <vector>

#include "services/storage/SettingsObject.h"

namespace HyperCasual::Promotion {

// A clip made of picture frames: <address>/0.png ... <address>/<frames - 1>.png.
struct VideoClip {
    std::string address;
    int frames = 0;
    float framesPerSecond = 8.0f;
    bool loop = true;
};

struct CrossPromotionAdSetting {
    std::string AppTitleText;
    std::string AppIdentifier;
    VideoClip videoClip;
    std::string IOSClickLink, IOSImpressionLink;
    std::string AndroidClickLink;
    std::string AndroidImpressionLink;
};

class CrossPromotionAdManager : public SettingsObject<CrossPromotionAdManager> {
  public:
    // The promotion list; "{server}" in its addresses stands for the settings server's address.
    static constexpr const char* kSettingsName = "CrossPromotionAdSettings";

    std::string AdvertisingId;
    std::string PlatformString;
    std::vector<CrossPromotionAdSetting> presetCrossPromotionAdSettings;
    bool hasPreset = false;
    std::vector<CrossPromotionAdSetting> availableCrossPromotionAdSettings;
    int currentCrossPromotionAdIndex = 0;

    void Init() override;
    bool IsInitialized() const override { return initialized_; }
    void LoadData();
    void LoadPlatform();
    void LoadAdID();
    void LoadDeviceInformation() {
        LoadPlatform();
        LoadAdID();
    }
    // The entry after the one shown last; null for an empty list.
    const CrossPromotionAdSetting* GetNextAvailableCrossPromotionAdSetting();

    // "<base>?advertising_id=..&bundle_id=..&platform=..", every value percent-encoded.
    std::string AddressWithParameters(const std::string& base) const;

    // Whether the list exists at all (the start-up initialises the manager only then).
    static bool SettingsExist();

  protected:
    void LoadSettings(const std::string& jsonText) override;

  private:
    bool initialized_ = false;
};

}  // namespace HyperCasual::Promotion
