#include "ui/sound/SoundFollower.h"

namespace Orvik {

void SoundFollower::UpdateTargetInTheMoment(const engine::Transform* t) {
    target = t;
    if (t) transform()->SetPosition(t->position());
}

// After the movers' updates, so the sound is where its object is drawn this frame.
void SoundFollower::LateUpdate() {
    if (!playTracking) return;
    if (const engine::Transform* t = target.get()) transform()->SetPosition(t->position());
}

}  // namespace Orvik
