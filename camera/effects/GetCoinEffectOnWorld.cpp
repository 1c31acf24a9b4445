/*
 * Puts a coin image back at local zero, unscaled and unrotated, then hands it to the inherited Fly
 * toward a random point at most circleDistance away.
 */
#include "camera/effects/GetCoinEffectOnWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Orvik {

void GetCoinEffectOnWorld::PlayAnimation(UiParts* target, Vector2 /*start*/) {
    const Vector2 p = engine::Random::insideUnitCircle() * circleDistance;
    target->ChangeScale(Vector3::one());
    target->transform()->SetLocalRotation(engine::Quaternion::identity());
    target->transform()->SetLocalPosition(Vector3::zero());
    Fly(target, Vector2::zero(), p);
}

}  // namespace Orvik
