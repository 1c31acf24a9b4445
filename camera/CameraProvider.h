#pragma once
// The game camera's one entry point: conversions between the world and the view, the tracker that moves
// the camera, and the camera actions (zooms, shakes) that the car, its effects and the obstacles play.

#include <initializer_list>
#include <span>

#include "camera/CameraAction.h"
#include "camera/TargetTracker.h"
#include "course/tables/ICourseCamera.h"
#include "engine/core/Camera.h"
#include "framework/core/SingletonBehaviour.h"

namespace Orvik {

class CameraProvider : public SingletonBehaviour<CameraProvider>, public ICourseCamera {
  public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    CameraProvider() = default;
    CameraProvider(const CameraProvider& other) : SingletonBehaviour<CameraProvider>(other) {}

    TargetTracker* Tracker() const { return tracker.get(); }
    void UpdateTracker(TargetTracker* newTracker) { tracker = newTracker; }
    engine::Camera* MainCamera() const { return mainCamera.get(); }
    CameraAction* Action() const { return action.get(); }

    // x, y of the world point at the viewport point on the camera's plane.
    Vector2 GetWorldPos(Vector2 viewPoint) const;
    Vector3 GetScreenPos(Vector3 worldPos) const;
    Vector3 GetViewportPos(Vector3 worldPos) const;
    float GetBottomFramePos() const;
    float GetTopFramePos() const;
    float GetLeftFramePos() const;
    float GetRightFramePos() const;
    Vector2 GetCenterPos() const;
    // True when `y` is above the top of the view by more than `margin`.
    bool CheckUpFrameOut(float y, float margin) const;

    void PlayAction(CameraFunctionType type);
    void PlayAction(CameraFunctionType type, std::span<const float> conditions);
    void PlayAction(CameraFunctionType type, std::initializer_list<float> conditions) {
        PlayAction(type, std::span<const float>(conditions.begin(), conditions.size()));
    }
    void StopAction(CameraFunctionType type);

    // The ground and the water stop the follow when the car falls; the next level starts it again.
    void UpdateIsTracking(bool isTrack) override;

  protected:
    void Awake() override;

  private:
    Vector3 ViewportToWorld(Vector2 viewPoint) const;

    engine::Ref<TargetTracker> tracker;
    engine::Ref<CameraAction> action;
    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace Orvik
