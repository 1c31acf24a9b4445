#pragma once
// The device's advertising identifier, asked for asynchronously as the platforms answer it: a random
// identifier made once per data folder, and whether the player allows tracking
// ($ZANDOR_LIMIT_AD_TRACKING=1 says no). The answer comes on another thread.

#include <functional>
#include <string>

namespace platform::device {

constexpr const char* kAdvertisingIdFileName = "advertising-id";

using AdvertisingIdAnswer =
    std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
void RequestAdvertisingId(const std::string& dataFolder, AdvertisingIdAnswer answer);

}  // namespace platform::device
