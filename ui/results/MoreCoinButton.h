#pragma once
// The level-clear offer to multiply this run's coins for a rewarded video: shows the coins it pays and,
// while it is up, pulses and sweeps its shine every few seconds to draw the eye.

#include "ui/parts/ButtonParts.h"
#include "ui/parts/TextParts.h"

namespace Orvik {

class KagayakiEffect;

class MoreCoinButton : public ButtonParts {
  public:
    MoreCoinButton() = default;
    MoreCoinButton(const MoreCoinButton& other)
        : ButtonParts(other), priceText(other.priceText), kagayakiEffect(other.kagayakiEffect) {}

    // The coins the offer pays.
    int MyPrice() const { return myPrice; }
    void ShowButton(int price);
    void Stop();

    void OnDeactivate() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Scene values.
    engine::Ref<TextParts> priceText;
    engine::Ref<KagayakiEffect> kagayakiEffect;

    static constexpr float kPulseScale = 1.15f;
    static constexpr float kPulseSeconds = 0.6f;
    static constexpr float kShineSeconds = 1.2f;
    static constexpr float kBetweenSeconds = 3.0f;

  private:
    engine::Routine Appeal();

    int myPrice = 0;
    engine::Coroutine appealCor;
};

// The level-clear offer of a new colour for a rewarded video. It never comes up through the level
// clear: asking it to show does nothing; it keeps its place for when it does.
class UnlockNewColorButton : public ButtonParts {
  public:
    void ShowButton(int /*price*/) {}
};

}  // namespace Orvik
