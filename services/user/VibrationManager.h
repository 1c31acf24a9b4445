#pragma once
// The player's vibration switch (the encrypted bool "Vibration") and which kinds of vibration play.

#include <functional>
#include <string>

#include "services/storage/SettingsObject.h"

namespace HyperCasual::Vibration {

enum class VibrationType {
    SelectionChange = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    NotificationSuccess = 4,
    NotificationWarning = 5,
    NotificationFailure = 6,
    DeviceVibrate = 7,
};

class VibrationManager : public SettingsObject<VibrationManager> {
  public:
    static constexpr const char* kSettingsName = "VibrationManager";
    static constexpr const char* kPreferenceKey = "Vibration";

    bool enableDefault = true;
    bool selectionChange = true;
    bool impactLight = true;
    bool impactMedium = true;
    bool impactHeavy = true;
    bool notificationSuccess = true;
    bool notificationWarning = true;
    bool notificationFailure = true;
    bool isVibratingOnNonSupportedHapticFeedback = false;

    void Init() override;
    bool IsInitialized() const override { return initialized_; }

    bool Enable() const { return enable_; }
    // Stores the switch, then applies it.
    void SetEnable(bool enable);
    // Whether the device can vibrate: a device vibrator has been installed.
    bool IsSupported() const;
    bool IsSetType(int type) const;
    // False when switched off or the type is not set; DeviceVibrate runs the device's vibration.
    bool Vibrate(int type);
    bool Vibrate(VibrationType type) { return Vibrate(static_cast<int>(type)); }

    // The platform's default vibration (the program installs the device server's).
    static void SetDeviceVibrator(std::function<void()> vibrate);

  protected:
    void LoadSettings(const std::string& jsonText) override;

  private:
    bool enable_ = true;
    bool initialized_ = false;
};

}  // namespace HyperCasual::Vibration
