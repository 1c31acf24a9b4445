#pragma once
// The run's score. It grows with distance and in bursts (near misses, launched obstacles), carries over
// from one cleared level to the next (stored at the clear, read back when the next scene starts) and
// starts again from 0 on a retry, which is also the only moment the best score is stored. Both values
// are encrypted integers of the preferences store. Two observers show them: the current score during the
// run, with floating captions for bursts, and the best score on the title.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/core/Observer.h"
#include "framework/core/SingletonBehaviour.h"

namespace Orvik {

class ScoreManager : public SingletonBehaviour<ScoreManager> {
  public:
    static constexpr const char* Key = "CurrentScore";
    static constexpr const char* BestScoreKey = "BestScore";
    static constexpr int MaxScore = 999999999;

    ScoreManager() = default;
    ScoreManager(const ScoreManager&) = default;

    int CurrentScore() const { return currentScore; }
    // As read at Init; a new best is stored by ResetCurrentScore but shows from the next scene on.
    int CurrentBestScore() const { return currentBestScore; }
    // The amount of the last increase.
    int AdditionalScore() const { return additionalScore; }
    // Nothing in this game writes it.
    bool IsBestScore() const { return isBestScore; }

    // Creates whichever observer the scene did not provide.
    void InitObserver();
    // Reads both scores from the store and refreshes the observers.
    void Init();
    // Distance points: the text is refreshed, no caption.
    void Increase(int value);
    // Burst points with a caption at the world position: plain ("+N") for an empty message, else the
    // message over "+N".
    void Increase(int value, engine::Vector3 worldPos, const std::string& message);
    // Keeps the score for the next level.
    void SaveCurrentScore();
    // A failed run is over: a better score becomes the best, and the next run starts from 0.
    void ResetCurrentScore();
    void UpdateScore();

    // Scene values; created when missing.
    engine::Ref<Observer> scoreObserver;
    engine::Ref<Observer> bestScoreObserver;

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void Awake() override;

  private:
    void UpdateScore(engine::Vector3 worldPos, const std::string& message);
    void Add(int value);

    int currentScore = 0;
    int currentBestScore = 0;
    int additionalScore = 0;
    bool isBestScore = false;
};

}  // namespace Orvik
