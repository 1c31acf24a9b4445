#pragma once
// The level-clear panel's way to the garage: up only when a random unlock is affordable with this run's
// coins counted, pulsing and sweeping a shine across itself every few seconds while up.

#include "engine/core/Coroutine.h"
#include "ui/parts/ButtonParts.h"

namespace Orvik {

class KagayakiEffect;
class UnlockRandomButton;

class TransSkinButton : public ButtonParts {
  public:
    TransSkinButton() = default;
    TransSkinButton(const TransSkinButton& other)
        : ButtonParts(other),
          kagayakiEffect(other.kagayakiEffect),
          unlockRundomButton(other.unlockRundomButton) {}

    bool CanActivate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Stop();
    bool IsAppealing() const { return appealCor.IsRunning(); }
    void OnCloned(const engine::CloneMap& map) override;

    engine::Ref<KagayakiEffect> kagayakiEffect;
    engine::Ref<UnlockRandomButton> unlockRundomButton;

  private:
    engine::Routine Appeal();
    engine::Coroutine appealCor;
};

}  // namespace Orvik
