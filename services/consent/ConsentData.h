#pragma once
// The stored answers about consent, kept as the encrypted preference object "consent".

#include <string>
#include <string_view>

namespace HyperCasual::Consent {

enum class Ternary : int { False = -1, Undefined = 0, True = 1 };
// "False", "Undefined", "True"; another stored number reads as Undefined.
const char* TernaryName(Ternary t);
Ternary TernaryFrom(int stored);

struct ConsentData {
    Ternary IsSensitiveRegionForKestra = Ternary::Undefined;
    Ternary ConsentToKestra = Ternary::Undefined;
    Ternary IsSensitiveRegionForAppLovin = Ternary::Undefined;
    Ternary ConsentToAppLovin = Ternary::Undefined;

    // The region is known, and a player in a consent region has answered.
    bool IsDecided() const {
        return IsSensitiveRegionForKestra != Ternary::Undefined &&
               !(IsSensitiveRegionForKestra == Ternary::True && ConsentToKestra == Ternary::Undefined);
    }
};

std::string ToJson(const ConsentData& data);
bool FromJson(std::string_view json, ConsentData& data);

// The regions where data use needs the player's consent: two-letter codes, matched exactly.
class SensitiveResion {
  public:
    static bool Contains(std::string_view code);
    static int Count();
};

}  // namespace HyperCasual::Consent
