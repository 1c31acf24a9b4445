/*
 * Shakes the camera by moving its transform in LateUpdate. PlayAction only records size and end
 * time; prevShake remembers the offset now in the position, so it can be subtracted before the
 * next is added.
 */
#include "camera/Shake.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Orvik {

void Shake::Awake() {
    CameraFunction::Awake();
    functionType = CameraFunctionType::SHAKE;
}

engine::Transform* Shake::Moved() const {
    if (engine::Camera* cam = TargetCamera()) return cam->transform();
    return transform();
}

void Shake::PlayAction(std::span<const float> conditions) {
    if (conditions.size() != 2) {
        engine::Debug::LogError("error. wrong the amount of this parameter");
        return;
    }
    isShaking = true;
    shakeSize = conditions[0];
    shakeDuration = conditions[1];
    shakeFinishTime = engine::Time::time() + shakeDuration;
}

void Shake::LateUpdate() {
    const float now = engine::Time::time();
    if (isShaking && shakeFinishTime <= now) isShaking = false;
    // After the shake ends, one more pass must run to remove the last offset.
    if (!isShaking && prevShake == engine::Vector3::zero()) return;
    engine::Transform* moved = Moved();
    engine::Vector3 offset = engine::Vector3::zero();
    if (isShaking) {
        // With 0.1 s left of 0.5, decay is 0.2, so a size of 2 gives an offset 0.4 long.
        const float decay =
            shakeDuration > 0 ? engine::Mathf::Clamp01((shakeFinishTime - now) / shakeDuration) : 0.0f;
        offset = engine::Random::onUnitSphere() * (shakeSize * decay);
    }
    moved->SetPosition(moved->position() - prevShake + offset);
    prevShake = offset;
}

}  // namespace Orvik
