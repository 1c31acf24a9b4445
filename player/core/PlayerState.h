#pragma once
// The car's life state (inert, driving, past the goal) and its mode (normal, powered up); a revival
// waits here for the next touch.

#include "engine/core/Coroutine.h"
#include "player/core/ActorState.h"

namespace Orvik {

class MapObject;
class PlayerProvider;

class PlayerState : public ActorState {
  public:
    enum class Mode : int { Normal = 0, PowerUp = 1 };

    PlayerState() = default;
    PlayerState(const PlayerState& other) : ActorState(other) {}

    Mode MyMode() const { return myMode; }
    void SetMyMode(Mode mode) { myMode = mode; }

    void Prepare(PlayerProvider* provider);
    void Init() override;
    void Activate() override;
    void Deactivate(MapObject* opp, float speedRate);
    // Keeps the car inert until a finger is seen, then makes it drive in normal mode.
    void Reactivate() override;
    void OnGoal();
    void BecomeNormal();
    void PowerUp();

    bool IsWaitingForTouch() const { return stayTapCor.IsRunning(); }

    // Seconds between the quick buzzes at the start of a power-up.
    static constexpr float kVibrationStep = 0.05f;

  private:
    engine::Routine StayTap();
    engine::Routine PowerUpVibration();

    Mode myMode = Mode::Normal;
    engine::Coroutine stayTapCor;
};

}  // namespace Orvik
