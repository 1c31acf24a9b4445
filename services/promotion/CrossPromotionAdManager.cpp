/*
 * Keeps the list of promotable games, steps through it and builds the tracking addresses for
 * clicks and impressions. LoadSettings fills the preset list and must run before Init, which
 * filters that list, picks a random start and asks for the advertising id. The id arrives later
 * through the main-thread queue, so an address built before then carries an empty advertising_id.
 */
#include "services/promotion/CrossPromotionAdManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "platform/device/AdvertisingId.h"
#include "platform/http/UrlEncoding.h"
#include "platform/json/BoundedJson.h"
#include "platform/settings/SettingsService.h"
#include "services/ads/MainThreadDispatcher.h"
#include "services/ads/Publisher.h"

namespace HyperCasual::Promotion {
namespace {

std::string WithServer(std::string text) {
    const std::string marker = "{server}";
    // Every occurrence is replaced, and text without the marker comes back unchanged. With server
    // address S, "{server}/clip" becomes "S/clip".
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker))
        text.replace(at, marker.size(), platform::settings::SettingsService::CurrentUrl());
    return text;
}

// Answers to this launch's manager only: a reset (tests) makes a new one that a late answer must not reach.
int& Generation() {
    static int generation = 0;
    return generation;
}

}  // namespace

// Only the presence of the text is checked. A malformed list still counts as existing;
// LoadSettings then logs an error and leaves hasPreset false.
bool CrossPromotionAdManager::SettingsExist() {
    return SettingsObjectBase::ReadSettingsText(kSettingsName).has_value();
}

void CrossPromotionAdManager::LoadSettings(const std::string& jsonText) {
    const nlohmann::json doc = platform::json::ParseBounded(jsonText);
    if (!doc.is_object() || !doc.contains("settings") || !doc["settings"].is_array()) {
        engine::Debug::LogError("settings CrossPromotionAdSettings has no list \"settings\"; no promotions");
        return;
    }
    hasPreset = true;
    // A missing or non-string field reads as an empty string, which for a link means that the
    // player opens or reports nothing.
    auto text = [](const nlohmann::json& j, const char* name) {
        auto it = j.find(name);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    int place = 0;
    for (const nlohmann::json& e : doc["settings"]) {
        // Counted from 1 and before the type test, so the logged number is the entry's position in
        // the asset even after skipped entries.
        ++place;
        if (!e.is_object()) {
            engine::Debug::LogError("CrossPromotionAdSettings entry " + std::to_string(place) +
                                    " is not an object");
            continue;
        }
        CrossPromotionAdSetting s;
        s.AppTitleText = text(e, "AppTitleText");
        s.AppIdentifier = text(e, "AppIdentifier");
        s.videoClip.address = WithServer(text(e, "VideoClip"));
        // The frame count is held to 0 to 600: 700 becomes 600 and -3 becomes 0. A missing or
        // fractional number leaves it at 0.
        if (auto it = e.find("VideoFrames"); it != e.end() && it->is_number_integer())
            s.videoClip.frames = std::clamp(it->get<int>(), 0, 600);
        s.IOSClickLink = WithServer(text(e, "IOSClickLink"));
        s.IOSImpressionLink = WithServer(text(e, "IOSImpressionLink"));
        s.AndroidClickLink = WithServer(text(e, "AndroidClickLink"));
        s.AndroidImpressionLink = WithServer(text(e, "AndroidImpressionLink"));
        presetCrossPromotionAdSettings.push_back(std::move(s));
    }
}

void CrossPromotionAdManager::Init() {
    if (initialized_) return;
    // Set before the loading steps, so a repeated Init neither picks a new start nor requests the
    // id again.
    initialized_ = true;
    LoadData();
    LoadPlatform();
    LoadAdID();
}

void CrossPromotionAdManager::LoadData() {
    availableCrossPromotionAdSettings.clear();
    const std::string self = Publisher::Instance().applicationIdentifier;
    if (hasPreset)
        for (const CrossPromotionAdSetting& s : presetCrossPromotionAdSettings)
            if (s.AppIdentifier != self) availableCrossPromotionAdSettings.push_back(s);
    const int count = static_cast<int>(availableCrossPromotionAdSettings.size());
    // An empty list is handled apart, so no random number is asked for from an empty range.
    currentCrossPromotionAdIndex = count == 0 ? 0 : engine::Random::Range(0, count);
}

void CrossPromotionAdManager::LoadPlatform() {
    // Only the two phone platforms have a name here; this desktop build sends none.
    PlatformString.clear();
}

void CrossPromotionAdManager::LoadAdID() {
    AdvertisingId.clear();
    // Each request takes a new number. If a second one starts, the first answer still carries 1
    // while the counter stands at 2, and it is dropped.
    const int generation = ++Generation();
    platform::device::RequestAdvertisingId(
        engine::Application::persistentDataPath(),
        [generation](const std::string& id, bool trackingEnabled, const std::string& error) {
            // The answer is only queued here; the comparison and the write to the manager happen
            // in the queued job, not in the callback itself.
            Ads::MainThreadDispatcher::Enqueue([generation, id, trackingEnabled, error] {
                if (generation != Generation()) return;
                if (!error.empty()) engine::Debug::LogWarning("advertising id not stored: " + error);
                // With tracking disabled the id is ignored and AdvertisingId stays empty.
                if (!id.empty() && trackingEnabled) Instance().AdvertisingId = id;
            });
        });
}

const CrossPromotionAdSetting* CrossPromotionAdManager::GetNextAvailableCrossPromotionAdSetting() {
    if (availableCrossPromotionAdSettings.empty()) return nullptr;
    const int count = static_cast<int>(availableCrossPromotionAdSettings.size());
    // The index moves before it is read, so the first entry shown is the one after the random
    // start: with three entries and a start of 2, it is entry 0. The pointer returned is valid
    // only until LoadData rebuilds the list.
    currentCrossPromotionAdIndex = (currentCrossPromotionAdIndex + 1) % count;
    return &availableCrossPromotionAdSettings[static_cast<size_t>(currentCrossPromotionAdIndex)];
}

std::string CrossPromotionAdManager::AddressWithParameters(const std::string& base) const {
    using platform::http::PercentEncode;
    // The "?" is added unconditionally, so `base` must have no query of its own. Encoding keeps a
    // "&" or "=" inside a value from splitting it, and an empty value still leaves its name in the
    // address.
    return base + "?advertising_id=" + PercentEncode(AdvertisingId) +
           "&bundle_id=" + PercentEncode(Publisher::Instance().applicationIdentifier) +
           "&platform=" + PercentEncode(PlatformString);
}

}  // namespace HyperCasual::Promotion
