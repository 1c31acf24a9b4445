#pragma once
// Shows the run's score on the in-run panel and pops a caption where points were won in a burst: "+N"
// for a launched obstacle, the message over "+N" (tilted a little) for a near miss. Captions come from a
// pool and go back to it when they have shrunk away.

#include <string>

#include "course/pool/Spawner.h"
#include "framework/core/Observer.h"
#include "ui/parts/TextParts.h"

namespace Orvik {

class ScoreObserver : public Observer {
  public:
    static constexpr const char* kScoreTextPath = "OrvikPrefabs/Ui/CurrentScoreText";
    static constexpr const char* kUiSpawnerPath = "OrvikPrefabs/Ui/UiSpawner";
    static constexpr const char* kAddScoreTextPath = "OrvikPrefabs/Ui/AddScoreText";

    ScoreObserver() = default;
    ScoreObserver(const ScoreObserver&) = default;

    // The score text shows the current score.
    void Notify() override;
    // And a plain caption at the world position, unless the last increase was 0.
    void Notify(const engine::Vector3& worldPos) override;
    // And a message caption at the world position, unless the last increase was 0.
    void Notify(const engine::Vector3& worldPos, const std::string& message) override;

    void OnCloned(const engine::CloneMap& map) override;

    // Scene values; made from the interface templates when missing.
    engine::Ref<TextParts> scoreText;
    engine::Ref<Spawner> addScoreTextSpawner;

  protected:
    void Awake() override;

  private:
    void ShowAddValue(const engine::Vector3& worldPos, const std::string* message);
};

}  // namespace Orvik
