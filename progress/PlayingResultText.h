#pragma once
// A floating amount over the player ("+5") kept by the framework: shown 0.7 above the player's screen
// point, it rises 70 and fades out in half a second, then goes. This game does not display it.

#include <string>

#include "engine/core/Coroutine.h"
#include "ui/parts/TextParts.h"

namespace Orvik {

class PlayingResultText : public TextParts {
  public:
    PlayingResultText() = default;
    PlayingResultText(const PlayingResultText& other)
        : TextParts(other),
          playerTrans(other.playerTrans),
          riseCurve(other.riseCurve),
          fadeCurve(other.fadeCurve) {}

    void OnActivate() override;
    void Display(int value);
    bool IsShowing() const { return displayCor.IsRunning(); }

    void OnCloned(const engine::CloneMap& map) override;

    // Scene values; without a player the object tagged "Player" is used.
    engine::Ref<const engine::Transform> playerTrans;
    engine::AnimationCurve riseCurve = TimedDriver::Linear();
    engine::AnimationCurve fadeCurve = TimedDriver::Linear();

    static constexpr float kAbovePlayer = 0.7f;
    static constexpr float kRise = 70.0f;
    static constexpr float kSeconds = 0.5f;

  private:
    engine::Routine Rise(Vector2 from);

    engine::Coroutine displayCor;
};

}  // namespace Orvik
