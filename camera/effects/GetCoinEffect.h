#pragma once
// The coin burst on the interface when bonus coins are granted: fifteen coin images fly out from the
// widget to random points around it and vanish.

#include "ui/parts/UiParts.h"

namespace Orvik {

class Spawner;

class GetCoinEffect : public UiParts {
  public:
    GetCoinEffect() = default;
    GetCoinEffect(const GetCoinEffect& other) : UiParts(other), circleDistance(other.circleDistance) {}
    void OnCloned(const engine::CloneMap& map) override;

    void PlayEffect();
    // Flies one coin image from `start` to a random point within `circleDistance` of it.
    virtual void PlayAnimation(UiParts* target, Vector2 start);

    static constexpr int kCoinCount = 15;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kHoldSeconds = 0.1f;

    float circleDistance = 250.0f;

  protected:
    void Awake() override;
    // Out over the fly time, held a moment, then back to the pool.
    void Fly(UiParts* target, Vector2 from, Vector2 to);

    engine::Ref<Spawner> spawner;
};

}  // namespace Orvik
