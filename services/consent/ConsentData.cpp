/*
 * Writes the consent record as JSON, reads it back, and looks up region codes in a fixed table.
 * Each answer is stored as the integer value of its Ternary and returns through TernaryFrom, so
 * the enum's numbers are part of the stored format.
 */
#include "services/consent/ConsentData.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "platform/json/BoundedJson.h"

namespace HyperCasual::Consent {
namespace {

// The length is written out, so adding a code means raising it; lowering the list without it would
// leave an empty entry that Count still includes.
constexpr std::array<std::string_view, 68> kSensitiveRegions = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT",
    "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "GF", "GP", "MQ", "ME", "YT", "RE",
    "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW", "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG",
    "KY", "FK", "MS", "PN", "SH", "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG", "NO", "IS", "CH"};

void Read(const nlohmann::ordered_json& j, const char* name, Ternary& field) {
    auto it = j.find(name);
    // A missing or non-integer entry leaves the field as it was, while an integer other than -1 or
    // 1, such as 7, sets it to Undefined.
    if (it != j.end() && it->is_number_integer()) field = TernaryFrom(it->get<int>());
}

}  // namespace

const char* TernaryName(Ternary t) {
    switch (t) {
        case Ternary::False:
            return "False";
        case Ternary::True:
            return "True";
        case Ternary::Undefined:
            return "Undefined";
    }
    return "Undefined";
}

Ternary TernaryFrom(int stored) {
    return stored == -1 ? Ternary::False : stored == 1 ? Ternary::True : Ternary::Undefined;
}

// These names must match the ones in FromJson, which passes over a name it does not find without
// reporting it.
std::string ToJson(const ConsentData& d) {
    nlohmann::ordered_json j;
    j["IsSensitiveRegionForKestra"] = static_cast<int>(d.IsSensitiveRegionForKestra);
    j["ConsentToKestra"] = static_cast<int>(d.ConsentToKestra);
    j["IsSensitiveRegionForAppLovin"] = static_cast<int>(d.IsSensitiveRegionForAppLovin);
    j["ConsentToAppLovin"] = static_cast<int>(d.ConsentToAppLovin);
    return j.dump();
}

bool FromJson(std::string_view json, ConsentData& d) {
    const nlohmann::ordered_json j = platform::json::ParseBounded<nlohmann::ordered_json>(json);
    // Returns before any field is touched. An object with none of the names still answers true and
    // leaves d unchanged.
    if (!j.is_object()) return false;
    Read(j, "IsSensitiveRegionForKestra", d.IsSensitiveRegionForKestra);
    Read(j, "ConsentToKestra", d.ConsentToKestra);
    Read(j, "IsSensitiveRegionForAppLovin", d.IsSensitiveRegionForAppLovin);
    Read(j, "ConsentToAppLovin", d.ConsentToAppLovin);
    return true;
}

// The comparison is exact, so codes must come in capitals: "DE" is found, "de" is not.
bool SensitiveResion::Contains(std::string_view code) {
    return std::find(kSensitiveRegions.begin(), kSensitiveRegions.end(), code) != kSensitiveRegions.end();
}

int SensitiveResion::Count() {
    return static_cast<int>(kSensitiveRegions.size());
}

}  // namespace HyperCasual::Consent
