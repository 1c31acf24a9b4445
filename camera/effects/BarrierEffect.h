#pragma once
// The shield shown around the car at a revival: for 20 s any traffic that drives into it is thrown
// aside, so the car does not start again into a crash.

#include "camera/effects/BaseEffect.h"

namespace engine {
class Collider;
}

namespace Orvik {

class BarrierEffect : public BaseEffect {
  public:
    using BaseEffect::PlayEffect;
    BarrierEffect() = default;
    BarrierEffect(const BarrierEffect& other) : BaseEffect(other) {}

    // Shows the barrier at `pos`; a show while one is up starts its 20 s again.
    void PlayEffect(Vector3 pos) override;
    bool IsGuarding() const;

    static constexpr float kShowSeconds = 20.0f;

  protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    engine::Routine ShowFor();

    engine::Ref<engine::Collider> myColl;
    engine::Coroutine cor;
};

}  // namespace Orvik
