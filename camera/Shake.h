#pragma once
// Jolts the camera by a random offset that decays linearly over game seconds: conditions
// [amplitude, duration]. The offset is taken off again every frame, so the camera keeps its track.

#include "camera/CameraFunction.h"
#include "engine/core/Math.h"

namespace Orvik {

class Shake : public CameraFunction {
  public:
    Shake() = default;
    Shake(const Shake& other)
        : CameraFunction(other), shakeSize(other.shakeSize), shakeDuration(other.shakeDuration) {}

    void PlayAction(std::span<const float> conditions) override;
    bool IsShaking() const { return isShaking; }
    engine::Vector3 PrevShake() const { return prevShake; }

    engine::Vector3 prevShake;
    float shakeSize = 0;
    bool isShaking = false;
    float shakeFinishTime = 0;
    float shakeDuration = 0;

  protected:
    void Awake() override;
    // After the follow of the frame, so the jolt sits on top of where the camera was taken.
    void LateUpdate() override;

  private:
    engine::Transform* Moved() const;
};

}  // namespace Orvik
