/*
 * Lays a JSON settings text over the publisher's fields, each on its own; a text that is not an
 * object is logged and changes nothing.
 */
#include "services/ads/Publisher.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "platform/json/BoundedJson.h"

namespace HyperCasual {

void Publisher::LoadSettings(const std::string& jsonText) {
    const nlohmann::json doc = platform::json::ParseBounded(jsonText);
    if (!doc.is_object()) {
        engine::Debug::LogError("settings Publisher is not a JSON object; using its defaults");
        return;
    }
    auto text = [&](const char* name, std::string& field) {
        auto it = doc.find(name);
        // A missing key or a non-string value leaves the field as it was, but an empty string does
        // overwrite it.
        if (it != doc.end() && it->is_string()) field = it->get<std::string>();
    };
    text("privacyPolicyUrl", privacyPolicyUrl);
    text("supportMail", supportMail);
    text("applicationIdentifier", applicationIdentifier);
    text("connectivityCheckUrl", connectivityCheckUrl);
}

}  // namespace HyperCasual
