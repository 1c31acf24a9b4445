/*
 * Settles whether the player's consent is needed and given, and switches on the dependent services
 * accordingly. Init either completes within the call or leaves the dialog open; in that case the
 * accept button stores the answer, activates the services and ends the wait through HideAll. The
 * answers live in one cached ConsentData that is loaded on first use and written back after each
 * change. Two flags track progress: one covers the time the dialog is open, the other marks the
 * end of initialisation.
 */
#include "services/consent/ConsentManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/ads/AdMobConsentPlugin.h"
#include "platform/device/AddressOpener.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/ads/Publisher.h"
#include "services/config/RemoteConfigManager.h"
#include "services/consent/ConsentDialog.h"
#include "services/storage/IOUtility.h"
#include "ui/localization/DeviceLocale.h"

namespace HyperCasual::Consent {

using Prefs = IOUtility::PlayerPrefs;

void ConsentManager::LoadSettings(const std::string& jsonText) {
    // Parsing is told not to throw: malformed text gives a discarded value, which fails the object
    // test below. A field that is missing or of the wrong type keeps its default.
    const nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (!doc.is_object()) {
        engine::Debug::LogError("settings ConsentManager is not a JSON object; using its defaults");
        return;
    }
    if (auto it = doc.find("showsDebugLog"); it != doc.end() && it->is_boolean())
        showsDebugLog = it->get<bool>();
    if (auto it = doc.find("timeoutSpan"); it != doc.end() && it->is_string())
        TimeSpanValue::TryParse(it->get<std::string>(), timeoutSpan);
}

// With nothing stored, all four answers start as Undefined. The returned reference holds only
// until ResetConsentData drops the cache.
ConsentData& ConsentManager::Data() {
    if (!_consent) _consent = Prefs::LoadEncryptedObject<ConsentData>(kStoreKey).value_or(ConsentData{});
    return *_consent;
}

void ConsentManager::Store() {
    Prefs::SaveEncryptedObject(kStoreKey, Data());
}

// The first call stores the region, and later calls answer from the store, so a change of device
// region has no effect until the consent data is reset.
bool ConsentManager::IsSensitiveRegionForKestra() {
    ConsentData& d = Data();
    if (d.IsSensitiveRegionForKestra != Ternary::Undefined)
        return d.IsSensitiveRegionForKestra == Ternary::True;
    // The device's region decides in every build: a developer checks both sides with --region.
    const bool sensitive = SensitiveResion::Contains(Orvik::DeviceLocale::Region());
    d.IsSensitiveRegionForKestra = sensitive ? Ternary::True : Ternary::False;
    Store();
    ShowLog(std::string("consent region: ") + (sensitive ? "yes" : "no"));
    return sensitive;
}

Ternary ConsentManager::IsConsentedToKestra() {
    return Data().ConsentToKestra;
}

void ConsentManager::Init() {
    // The second flag matters while the dialog is open: another Init then must not add a second
    // set of button handlers.
    if (initialized_ || isInitializing_) return;
    isInitializing_ = true;
    // Only an Undefined answer opens the dialog. A stored False in a consent region goes straight
    // on to ActivateManagers, which then leaves remote config off, and initialisation still
    // completes.
    if (IsSensitiveRegionForKestra() && Data().ConsentToKestra == Ternary::Undefined) {
        ShowDialogForConsentToKestra([this] {
            if (ConsentDialog* d = Dialog()) {
                d->HideDialog(0.1f);
                d->ShowIndicator();
            }
            ActivateManagers();
            // Nothing else ends the busy state once the services are on: the whole dialog goes.
            HideAll();
        });
        return;
    }
    ActivateManagers();
    isInitializing_ = false;
    initialized_ = true;
}

void ConsentManager::Reset() {
    ResetConsentData();
    Init();
}

// The cache has to go together with the stored object; otherwise the old answers would still be
// returned, and the next Store would write them back.
void ConsentManager::ResetConsentData() {
    Prefs::DeleteEncryptedKey(kStoreKey);
    Prefs::Save();
    ApplovinConsentChecker::Instance().Reset();
    _consent.reset();
}

ConsentDialog* ConsentManager::Dialog() {
    // The reference turns null when the dialog is destroyed, so a later call builds a fresh one.
    if (!dialog) dialog = ConsentDialog::Create();
    return dialog.get();
}

void ConsentManager::ShowDialogForConsentToKestra(std::function<void()> accepted) {
    ConsentDialog* d = Dialog();
    d->PlivacyPolicyButton()->onClick += [this] { OpenPrivacyPolicy(); };
    d->AcceptButton()->onClick += [this, accepted] {
        // The answer is stored before `accepted` runs, because ActivateManagers reads it back to
        // decide what to switch on.
        SetConsentToKestra(Ternary::True);
        if (accepted) accepted();
    };
    d->ShowBackgrond(0.1f);
    d->ShowDialog(0.1f);
}

void ConsentManager::SetConsentToKestra(Ternary state) {
    Data().ConsentToKestra = state;
    Store();
    if (state == Ternary::Undefined) {
        engine::Debug::LogError("Consent.ConsentToKestra must not be Ternary.Undefined.");
        HideAll();
    }
}

void ConsentManager::ActivateManagers() {
    // Inside a consent region only True counts: False and Undefined both leave the services off.
    const bool consented = !IsSensitiveRegionForKestra() || Data().ConsentToKestra == Ternary::True;
    ActivateRemoteConfigManager(consented);
}

void ConsentManager::ActivateRemoteConfigManager(bool isConsentedToKestra) {
    if (isConsentedToKestra) RemoteConfig::RemoteConfigManager::Instance().FetchAsyncAndActivateForABTest();
}

void ConsentManager::ShowIndicator() {
    ConsentDialog* d = Dialog();
    d->ShowBackgrond(0.1f);
    // The box is hidden at once while the backdrop fades in, so only the turning ring is seen.
    d->HideDialog(0);
    d->ShowIndicator();
}

void ConsentManager::HideAll() {
    // The reference is read directly, not through Dialog(), which would build a dialog just to
    // hide it. The flags below are set without waiting for the fade.
    if (ConsentDialog* d = dialog.get()) {
        d->HideIndicator();
        d->HideBackground(0.1f, true);
    }
    isInitializing_ = false;
    initialized_ = true;
}

void ConsentManager::OpenPrivacyPolicy() {
    platform::device::AddressOpener::Open(Publisher::Instance().privacyPolicyUrl);
}

void ConsentManager::ShowLog(const std::string& message) const {
    if (showsDebugLog) engine::Debug::Log(message);
}

ApplovinConsentChecker& ApplovinConsentChecker::Instance() {
    static ApplovinConsentChecker checker;
    return checker;
}

// The exact opposite of IsDecided, so the two must change together. Sensitivity 0 (unknown) gives
// true; 1 gives true until a consent value is stored; -1 gives false.
bool ApplovinConsentChecker::ShouldShowIndicator() const {
    const int sensitivity = engine::PlayerPrefs::GetInt("ApplovinSensitivity", 0);
    if (sensitivity == 0) return true;
    if (sensitivity == 1) return engine::PlayerPrefs::GetInt("ApplovinConsent", 0) == 0;
    return false;
}

bool ApplovinConsentChecker::IsDecided() const {
    const int sensitivity = engine::PlayerPrefs::GetInt("ApplovinSensitivity", 0);
    if (sensitivity == 0) return false;
    if (sensitivity == 1) return engine::PlayerPrefs::GetInt("ApplovinConsent", 0) != 0;
    return true;
}

std::string ApplovinConsentChecker::GetSensitivity() const {
    return TernaryName(TernaryFrom(engine::PlayerPrefs::GetInt("ApplovinSensitivity", 0)));
}

std::string ApplovinConsentChecker::GetConsent() const {
    return TernaryName(TernaryFrom(engine::PlayerPrefs::GetInt("ApplovinConsent", 0)));
}

// Only the answer is removed and the sensitivity stays: with sensitivity 1 the state becomes
// undecided again, while with -1 it remains decided.
void ApplovinConsentChecker::Reset() {
    engine::PlayerPrefs::DeleteKey("ApplovinConsent");
}

AdmobConsentChecker& AdmobConsentChecker::Instance() {
    static AdmobConsentChecker checker;
    return checker;
}

void AdmobConsentChecker::SetAdConsent(bool personalized) {
    if (personalized)
        platform::ads::AdMobConsentPlugin::setAdMobPersonalized(
            platform::ads::AdMobConsentPlugin::kPublisherIdentifier);
    else
        platform::ads::AdMobConsentPlugin::setAdMobNonPersonalized(
            platform::ads::AdMobConsentPlugin::kPublisherIdentifier);
}

}  // namespace HyperCasual::Consent
