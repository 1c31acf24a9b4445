#pragma once
// A coin picked up on the course shows on the interface too: coin images pop out where the coin was
// seen and fly on to the coin counter, which bumps as each one lands. The effect itself stays at the
// bottom left of the screen and each image starts at its own point, so pick-ups in quick succession do
// not drag the coins still in flight.

#include "camera/effects/GetCoinEffect.h"
#include "engine/core/Math.h"

namespace Orvik {

class CoinCounterFlight : public GetCoinEffect {
  public:
    CoinCounterFlight() = default;
    CoinCounterFlight(const CoinCounterFlight& other)
        : GetCoinEffect(other), counter(other.counter), popDistance(other.popDistance) {}
    void OnCloned(const engine::CloneMap& map) override;

    // The flight of the scene's interface, if it has one.
    static CoinCounterFlight* Current();

    // `images` coins from where `worldPos` shows on the screen; nothing when it is behind the camera.
    void PlayAt(engine::Vector3 worldPos, int images);
    // Out from `start` by `popDistance`, each image in another direction, then on to the counter.
    void PlayAnimation(UiParts* target, Vector2 start) override;
    // Where the coins land, in this effect's own units.
    Vector2 CounterPos() const;

    static constexpr float kPopSeconds = 0.15f;
    static constexpr float kToCounterSeconds = 0.45f;
    static constexpr int kCoinImages = 1;
    static constexpr int kBigCoinImages = 5;

    engine::Ref<UiParts> counter;
    float popDistance = 60.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    int popCount = 0;
};

}  // namespace Orvik
