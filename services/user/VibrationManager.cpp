/*
 * Decides whether a vibration may play and runs the device's own vibration for one type. A request
 * has to pass the player's stored switch and then the designer's flags for its type. LoadSettings
 * fills the flags and should come before Init, which takes enableDefault as the fallback for a
 * switch never stored. The device function is shared by the whole program and is installed
 * separately.
 */
#include "services/user/VibrationManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "platform/json/BoundedJson.h"
#include "services/storage/IOUtility.h"

namespace HyperCasual::Vibration {
namespace {
// Empty until SetDeviceVibrator is called, which is what IsSupported tests.
std::function<void()>& Vibrator() {
    static std::function<void()> vibrate;
    return vibrate;
}
}  // namespace

void VibrationManager::SetDeviceVibrator(std::function<void()> vibrate) {
    Vibrator() = std::move(vibrate);
}

void VibrationManager::LoadSettings(const std::string& jsonText) {
    const nlohmann::json doc = platform::json::ParseBounded(jsonText);
    if (!doc.is_object()) {
        engine::Debug::LogError("settings VibrationManager is not a JSON object");
        return;
    }
    // A missing or non-boolean entry leaves the field at its default from the class.
    auto flag = [&](const char* name, bool& field) {
        if (auto it = doc.find(name); it != doc.end() && it->is_boolean()) field = it->get<bool>();
    };
    flag("enableDefault", enableDefault);
    flag("selectionChange", selectionChange);
    flag("impactLight", impactLight);
    flag("impactMedium", impactMedium);
    flag("impactHeavy", impactHeavy);
    flag("notificationSuccess", notificationSuccess);
    flag("notificationWarning", notificationWarning);
    flag("notificationFailure", notificationFailure);
    flag("isVibratingOnNonSupportedHapticFeedback", isVibratingOnNonSupportedHapticFeedback);
}

void VibrationManager::Init() {
    if (initialized_) return;
    initialized_ = true;
    // A stored choice wins over enableDefault; a second Init does not read it again.
    enable_ = IOUtility::PlayerPrefs::LoadEncryptedBool(kPreferenceKey, enableDefault);
}

void VibrationManager::SetEnable(bool enable) {
    IOUtility::PlayerPrefs::SaveEncryptedBool(kPreferenceKey, enable);
    enable_ = enable;
}

bool VibrationManager::IsSupported() const {
    return static_cast<bool>(Vibrator());
}

// Answers from the designer's flags alone, without the player's switch. Type 7, the plain device
// vibration, has no flag, and numbers outside 0 to 7 are never set.
bool VibrationManager::IsSetType(int type) const {
    switch (type) {
        case 0:
            return selectionChange;
        case 1:
            return impactLight;
        case 2:
            return impactMedium;
        case 3:
            return impactHeavy;
        case 4:
        case 5:
        case 6:
            return notificationSuccess || notificationWarning || notificationFailure;
        case 7:
            return true;
        default:
            return false;
    }
}

// True means the switch and the flags allow the type. Types 0 to 6 play nothing here.
bool VibrationManager::Vibrate(int type) {
    if (!enable_ || !IsSetType(type)) return false;
    // Calling an empty std::function throws, so the installed function is tested first.
    if (type == static_cast<int>(VibrationType::DeviceVibrate) && Vibrator()) Vibrator()();
    return true;
}

}  // namespace HyperCasual::Vibration
