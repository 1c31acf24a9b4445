#pragma once
// One camera action, played by kind through the camera action registry. The base does nothing.

#include <span>

#include "camera/CameraFunctionType.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"

namespace Orvik {

class CameraFunction : public engine::MonoBehaviour {
  public:
    CameraFunctionType FunctionType() const { return functionType; }
    engine::Camera* TargetCamera() const { return targetCamera.get(); }

    virtual void PlayAction() {}
    virtual void PlayAction(std::span<const float> /*conditions*/) {}
    virtual void StopAction() {}

    CameraFunctionType functionType = CameraFunctionType::ZOOM_IN;
    engine::Ref<engine::Camera> targetCamera;

  protected:
    CameraFunction() = default;
    CameraFunction(const CameraFunction& other)
        : engine::MonoBehaviour(other), functionType(other.functionType), targetCamera(other.targetCamera) {}

    // Takes the main camera unless one was set; this object's own camera when there is no main one.
    void Awake() override;
};

}  // namespace Orvik
