#pragma once
// The garage's paid random unlock: its price is 100 coins times the unlocks bought so far plus one,
// never more than 600. It draws the eye while the banked coins cover the price and is dimmed and deaf
// while they do not.

#include "engine/core/Coroutine.h"
#include "ui/parts/ButtonParts.h"

namespace Orvik {

class KagayakiEffect;
class TextParts;

class UnlockRandomButton : public ButtonParts {
  public:
    static constexpr const char* key = "CountOfRandomUnlock";
    static constexpr int kMaxPrice = 600;

    UnlockRandomButton() = default;
    UnlockRandomButton(const UnlockRandomButton& other)
        : ButtonParts(other),
          basePrice(other.basePrice),
          priceText(other.priceText),
          kagayakiEffect(other.kagayakiEffect),
          guardImage(other.guardImage) {}

    int CurrentPrice() const { return currentPrice; }
    int UseCount() const { return useCount; }
    // Against the banked coins only.
    bool CanUse() const;
    // Against the shown balance, this run's coins included.
    bool CanUseOnView() const;
    void UpdateState();
    // After each paid unlock: the next one costs more.
    void OnPaid();
    void Stop();
    bool IsAppealing() const { return appealCor.IsRunning(); }

    void OnActivate() override;
    void OnCloned(const engine::CloneMap& map) override;

    int basePrice = 100;
    engine::Ref<TextParts> priceText;
    engine::Ref<KagayakiEffect> kagayakiEffect;
    engine::Ref<ImageParts> guardImage;

  protected:
    void Awake() override;

  private:
    void Recalculate();
    engine::Routine Appeal();

    int currentPrice = 100;
    int useCount = 1;
    engine::Coroutine appealCor;
};

}  // namespace Orvik
