/*
 * Turns a progress rate into whole-percent text on activation, using 0 when there is no
 * LevelManager.
 */
#include "ui/texts/CurrentProgressText.h"

#include <cmath>
#include <string>

#include "progress/LevelManager.h"

namespace Orvik {

void CurrentProgressText::OnActivate() {
    TextParts::OnActivate();
    LevelManager* levels = LevelManager::Instance();
    UpdateProgress(levels ? levels->ProgressRate() : 0.0f);
}

void CurrentProgressText::UpdateProgress(float rate) {
    // Converting NaN to an integer is undefined, so it counts as 0.
    if (std::isnan(rate)) rate = 0;
    // Rounds down: 0.999 shows 99.
    const long percent = static_cast<long>(std::floor(rate * 100.0f));
    // Without the localisation the English suffix is shown.
    const std::string suffix = Localize ? Localize(kCompletedKey) : std::string("% Completed");
    UpdateText(std::to_string(percent) + suffix);
}

}  // namespace Orvik
