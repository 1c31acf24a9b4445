#include "ui/parts/CurrentProgressText.h"

#include <cmath>
#include <string>

namespace Orvik {

void CurrentProgressText::UpdateProgress(float rate) {
    if (std::isnan(rate)) rate = 0;
    const long percent = static_cast<long>(std::floor(rate * 100.0f));
    // Without the localisation the English suffix is shown.
    const std::string suffix = Localize ? Localize(kCompletedKey) : std::string("% Completed");
    UpdateText(std::to_string(percent) + suffix);
}

}  // namespace Orvik
