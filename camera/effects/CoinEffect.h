#pragma once
// The sparkle of a collected coin: bursts where the coin was while a part of it rides along with the
// car, and goes back to its pool when the particles are over.

#include "camera/TargetTracker.h"
#include "camera/effects/BaseEffect.h"

namespace Orvik {

class CoinEffect : public BaseEffect {
  public:
    using BaseEffect::PlayEffect;
    CoinEffect() = default;
    CoinEffect(const CoinEffect& other) : BaseEffect(other) {}
    void OnCloned(const engine::CloneMap& map) override;

    void PlayEffect(Vector3 pos) override;
    TargetTracker* Tracker() const { return targetTracker.get(); }

    static constexpr Vector3 kTrackOffset{0, 0.5f, 0};

  protected:
    void Awake() override;

  private:
    engine::Ref<TargetTracker> targetTracker;
};

}  // namespace Orvik
