#pragma once
// The abstract flow of one run: the virtual steps a game fills in, the continue counter, the goal event
// and the scene reload that ends every run.

#include "engine/core/Event.h"
#include "framework/core/SingletonBehaviour.h"

namespace Orvik {

class GameManager : public SingletonBehaviour<GameManager> {
  public:
    // Invoked first thing at level clear; the car, the course builder and the camera subscribe once.
    engine::Event<> OnGoal;

    bool IsContinued() const { return continuedCount > 0; }
    int ContinuedCount() const { return continuedCount; }

    virtual void PrepareGame();
    virtual void StartGame();
    virtual void ClearGame();
    virtual void GameOver();
    virtual void Retry();
    virtual void Continue();
    virtual void LevelClear();

    // Reloads the active scene; the run ends here.
    void LoadScene();

    static constexpr int kTargetFrameRate = 60;

    GameManager() = default;
    GameManager(const GameManager& other) : SingletonBehaviour<GameManager>(other) {}

  protected:
    void Awake() override;

    int continuedCount = 0;

  private:
    void Placeholder(const char* step) const;
};

}  // namespace Orvik
