#pragma once
// The player's level: counted from 0 (shown plus one), stored encrypted under "CurrentLevel", advanced
// after a clear. Course progress reported during a run is kept for the level gauge.

#include <optional>

#include "framework/core/SingletonBehaviour.h"

namespace Orvik {

class LevelManager : public SingletonBehaviour<LevelManager> {
  public:
    static constexpr const char* Key = "CurrentLevel";
    static constexpr int maxLevel = 9998;

    LevelManager() = default;
    LevelManager(const LevelManager& other) : SingletonBehaviour<LevelManager>(other) {}

    int CurrentLevel() const { return currentLevel; }
    int NextLevel() const { return currentLevel + 1; }
    int ShownCurrentLevel() const { return currentLevel + 1; }
    // The per-level score step of distance and near misses.
    int CurrentAddScore() const { return currentLevel + 1 < 999 ? currentLevel + 1 : 999; }

    // One level up and stored; nothing at the highest level.
    void Increase();
    // Stores the current level.
    void ResistLevel();
    // Stores `num` and restarts the run at that level (developer use; the game flow never calls it).
    void ChangeLevel(int num);
    // The course's share reached so far in this run, for the level gauge.
    void UpdateProgress(float progressRate);
    float ProgressRate() const { return progressRate; }

    // Shows another level in this scene only, without storing it (the course preview).
    void PreviewLevel(int level);

    // Plays `level` in every scene load of this program, without storing it, until a clear advances
    // and stores the level (the command line's level choice). nullopt: the stored level.
    static void SetSessionLevel(std::optional<int> level);
    static std::optional<int> SessionLevel() { return sessionLevel; }

  protected:
    void Awake() override;

  private:
    static inline std::optional<int> sessionLevel;
    int currentLevel = 0;
    float progressRate = 0;
};

}  // namespace Orvik
