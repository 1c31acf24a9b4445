/*
 * Keeps the last consent answer in one process-wide atomic flag, so the setters and the reader may
 * run on different threads without a lock; the identifier goes only into the log line.
 */
#include "platform/ads/AdMobConsentPlugin.h"

#include <atomic>

#include "platform/files/PlatformLog.h"

namespace platform::ads {
namespace {
std::atomic<bool> personalizedAds{false};
}

void AdMobConsentPlugin::setAdMobPersonalized(const std::string& publisherIdentifier) {
    personalizedAds = true;
    LogInfo("Admob ads personalised for " + publisherIdentifier);
}

void AdMobConsentPlugin::setAdMobNonPersonalized(const std::string& publisherIdentifier) {
    personalizedAds = false;
    LogInfo("Admob ads not personalised for " + publisherIdentifier);
}

bool AdMobConsentPlugin::personalized() {
    return personalizedAds;
}

}  // namespace platform::ads
