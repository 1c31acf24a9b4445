#pragma once
// Whether the device sits in a region that needs the player's consent to data use, and the player's
// answer. Initialised first of all at start-up: in a consent region the dialog fades in over everything
// until the player accepts; elsewhere the dependent services are switched on at once. The region is
// decided once per install and stored with the answer as the encrypted object "consent".

#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "services/ads/conditions/TimeSpanValue.h"
#include "services/consent/ConsentData.h"
#include "services/storage/SettingsObject.h"

namespace HyperCasual::Consent {

class ConsentDialog;

class ConsentManager : public SettingsObject<ConsentManager> {
  public:
    static constexpr const char* kSettingsName = "ConsentManager";
    static constexpr const char* kStoreKey = "consent";

    TimeSpanValue timeoutSpan{TimeUnit::Seconds, 10};
    bool showsDebugLog = false;
    bool isSensitiveRegionForDebug = false;

    void Init() override;
    bool IsInitialized() const override { return initialized_; }
    void Reset();
    void ResetConsentData();

    bool IsSensitiveRegionForKestra();
    Ternary IsConsentedToKestra();
    bool IsDecided() { return Data().IsDecided(); }
    void ShowDialogForConsentToKestra(std::function<void()> accepted);
    void SetConsentToKestra(Ternary state);
    void ActivateManagers();
    void ShowIndicator();
    void HideAll();
    void OpenPrivacyPolicy();
    void ShowLog(const std::string& message) const;

    void ActivateAnalyticsManager(bool) {}
    void ActivateAdManager(bool) {}
    void ActivateRemoteConfigManager(bool isConsentedToKestra);

    // The live dialog, made when first needed; null once torn down.
    ConsentDialog* Dialog();
    ConsentDialog* liveDialog() const { return dialog.get(); }
    bool isInitializing() const { return isInitializing_; }

  protected:
    void LoadSettings(const std::string& jsonText) override;

  private:
    ConsentData& Data();
    void Store();

    std::optional<ConsentData> _consent;
    engine::Ref<ConsentDialog> dialog;
    bool isInitializing_ = false;
    bool initialized_ = false;
};

// The Applovin network's own consent answers, two plain preferences of Ternary integers.
class ApplovinConsentChecker {
  public:
    static ApplovinConsentChecker& Instance();
    void Init(std::function<void(bool)> finishedCallback) { finished = std::move(finishedCallback); }
    void SetUserConsent() {}
    bool ShouldShowIndicator() const;
    bool IsDecided() const;
    std::string GetSensitivity() const;
    std::string GetConsent() const;
    void Reset();

    std::function<void(bool)> finished;
};

// Tells the ad network's consent plug-in whether its ads may be personalised.
class AdmobConsentChecker {
  public:
    static AdmobConsentChecker& Instance();
    void SetAdConsent(bool personalized);
};

}  // namespace HyperCasual::Consent
