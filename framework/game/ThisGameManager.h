#pragma once
// This game's run: prepares the course and the car when the scene starts, starts on the first touch of
// the start area, ends in a crash (offering a continue) or at the goal, and leaves by reloading the scene.

#include <string>

#include "engine/core/GameObject.h"
#include "framework/game/GameManager.h"

namespace Orvik {

class PlayerProvider;

class ThisGameManager : public GameManager {
  public:
    ThisGameManager() = default;
    ThisGameManager(const ThisGameManager& other);

    static ThisGameManager* Instance() { return static_cast<ThisGameManager*>(GameManager::Instance()); }

    void PrepareGame() override;
    void StartGame() override;
    void GameOver() override;
    void Continue() override;
    void Retry() override;
    void LevelClear() override;
    void TransNextLevel();
    void TransGarageNow(bool isUnlockNewColor);

    // The player car; none before the scene has one.
    PlayerProvider* Player() const { return playerProvider.get(); }

    // Editor values.
    engine::Ref<PlayerProvider> playerProvider;
    engine::Ref<engine::GameObject> loadingWindow;
    bool isSeamless = false;

    static constexpr const char* showGarageKey = "IsShowGarage";
    static constexpr const char* showGarageColorKey = "IsShowGarage_color";

    // True once the first-frame start-up has run.
    bool HasStarted() const { return started; }
    // Between a crash and the continue offer.
    bool IsFinishing() const { return finishingCor.IsRunning(); }
    // What this scene's start-up found: a garage trip, and one that also earned a new colour.
    bool GarageOpenedAtStartUp() const { return garageOpenedAtStartUp; }
    bool ColorUnlockedAtStartUp() const { return colorUnlockedAtStartUp; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Fetch();
    void EnableToStartGame();
    engine::Routine Finishing();

    engine::Coroutine finishingCor;
    bool started = false;
    bool garageOpenedAtStartUp = false;
    bool colorUnlockedAtStartUp = false;
};

}  // namespace Orvik
