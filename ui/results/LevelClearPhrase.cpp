#include "ui/results/LevelClearPhrase.h"

#include <string>

#include "progress/LevelManager.h"

namespace Orvik {

void LevelClearPhrase::OnActivate() {
    TextParts::OnActivate();
    std::string phrase = Localize ? Localize(kPassKey) : std::string(kPassEnglish);
    // A table without the key answers the key itself: fall back to the English words.
    if (phrase == kPassKey) phrase = kPassEnglish;
    LevelManager* levels = LevelManager::Instance();
    const std::string shown = std::to_string(levels ? levels->ShownCurrentLevel() : 1);
    for (size_t at = phrase.find("{0}"); at != std::string::npos; at = phrase.find("{0}", at + shown.size()))
        phrase.replace(at, 3, shown);
    UpdateText(phrase);
}

}  // namespace Orvik
