#pragma once
// Keeps a sound's player where a moving object is, so a horn or an engine sound comes from the car that
// makes it. Follows the position only; a sound has no facing worth turning.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Orvik {

class SoundFollower : public engine::MonoBehaviour {
  public:
    // Jumps to the target at once, then keeps up with it every frame while tracking.
    void UpdateTargetInTheMoment(const engine::Transform* target);
    void UpdateIsTrack(bool track) { playTracking = track; }
    bool PlayTracking() const { return playTracking; }
    const engine::Transform* Target() const { return target.get(); }

  protected:
    void LateUpdate() override;

  private:
    engine::Ref<const engine::Transform> target;
    bool playTracking = false;
};

}  // namespace Orvik
