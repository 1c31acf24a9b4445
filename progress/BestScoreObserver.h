#pragma once
// Shows the best score on the title panel, after the localised words of the text's own key ("Best : ").

#include <string>

#include "framework/core/Observer.h"
#include "ui/parts/TextParts.h"

namespace Orvik {

class BestScoreObserver : public Observer {
  public:
    static constexpr const char* kBestScorePath = "OrvikPrefabs/Ui/BestScore";

    BestScoreObserver() = default;
    BestScoreObserver(const BestScoreObserver&) = default;

    using Observer::Notify;
    void Notify() override;

    void OnCloned(const engine::CloneMap& map) override;

    // Scene value; made from the interface template when missing.
    engine::Ref<TextParts> scoreText;

  protected:
    void Awake() override;

  private:
    // The words before the number when no localisation is running: what the text said when it was made.
    std::string unlocalisedPrefix;
};

}  // namespace Orvik
