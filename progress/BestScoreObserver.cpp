/*
 * Rebuilds the whole title text on each notification from a prefix and the best score held by
 * ScoreManager, and does nothing when the text or the manager is absent.
 */
#include "progress/BestScoreObserver.h"

#include "progress/PanelTextTemplate.h"
#include "progress/ScoreManager.h"

namespace Orvik {

void BestScoreObserver::OnCloned(const engine::CloneMap& map) {
    scoreText = map.Map(scoreText);
}

void BestScoreObserver::Awake() {
    if (!scoreText) scoreText = PlaceTextOnPanel(kBestScorePath, PanelType::Title, {0, -400});
    // Notify overwrites the text with prefix plus number, so the bare words have to be captured
    // here.
    if (scoreText) unlocalisedPrefix = scoreText->CurrentText();
}

void BestScoreObserver::Notify() {
    if (!scoreText) return;
    ScoreManager* score = ScoreManager::Instance();
    if (!score) return;
    const std::string& key = scoreText->languageKey;
    const std::string prefix =
        !key.empty() && BaseTextParts::Localize ? BaseTextParts::Localize(key) : unlocalisedPrefix;
    scoreText->UpdateText(prefix + std::to_string(score->CurrentBestScore()));
}

}  // namespace Orvik
