#pragma once
// Who this device is to the backend: a random identifier made once per data folder, the machine and the
// operating system.

#include <string>

namespace platform::backend {

struct DeviceIdentity {
    std::string deviceId;
    std::string deviceModel;
    std::string operatingSystem;
};

// Reads the identifier from the data folder, or makes and stores a new one. An unreadable identifier file
// is moved aside and replaced. Empty deviceId (and a logged error) when none can be made or stored.
DeviceIdentity LoadDeviceIdentity(const std::string& dataFolder);

constexpr const char* kDeviceIdFileName = "device-id";

}  // namespace platform::backend
