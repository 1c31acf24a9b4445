#pragma once
// The ad network's native consent plug-in, as the test network has it: it remembers whether ads may be
// personalised and says so in the log.

#include <string>

namespace platform::ads {

class AdMobConsentPlugin {
  public:
    // The network's publisher identifier: a fixed prefix and 16 digits (a build setting).
    static constexpr const char* kPublisherIdentifier = "pub-0000000000000000";

    static void setAdMobPersonalized(const std::string& publisherIdentifier);
    static void setAdMobNonPersonalized(const std::string& publisherIdentifier);
    // The last answer given; false until one was.
    static bool personalized();
};

}  // namespace platform::ads
