#pragma once
// The game camera rig. It trails the moving car; when the car stands still it slowly closes in on it,
// and once the car sinks below the bottom tenth of the view the run is lost (the frame-out).
//
// The car reaches the camera through the course's rider interface (state, node, drive and halt); the
// camera reports a frame-out through `onFrameOutAction`, to which the car subscribes, as the car sits
// above the camera in the build.

#include <memory>

#include "camera/TargetTracker.h"
#include "course/tables/ICourseRider.h"
#include "engine/core/Event.h"

namespace Orvik {

class TargetTrackingCamera : public TargetTracker {
  public:
    TargetTrackingCamera() = default;
    TargetTrackingCamera(const TargetTrackingCamera& other)
        : TargetTracker(other), canUseApproach(other.canUseApproach) {}

    // The car, when the scene builder has it; else the camera looks for one at its first frame.
    void SetPlayerProvider(ICourseRider* rider);
    ICourseRider* PlayerProvider() const;

    // The car model puts the camera behind the car again at a revival.
    void Reactivate();
    // Off while the car is on a road where closing in would be unfair.
    void UpdateUseApproach(bool canUse) { canUseApproach = canUse; }
    // Camera z minus target z; 0 without a target.
    float GetDistance() const;

    bool IsGameOver() const { return isGameOver; }
    bool IsApproach() const { return isApproach; }
    bool CanUseApproach() const { return canUseApproach; }
    engine::Vector3 DiffPos() const { return diffPos; }

    // Raised once when the car leaves the bottom of the view.
    engine::Event<> onFrameOutAction;

    bool canUseApproach = true;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void ConnectRider();
    void OnActivate();
    void OnDeactivate();
    engine::Vector3 ApproachGoal(const engine::Transform& car) const;
    // At least 0.2 units further behind the car than the starting offset.
    bool IsFar(const engine::Transform& car) const;
    bool IsFrameOut(const engine::Transform& car) const;
    void GameOver();
    engine::Routine StopTrackingSoon();
    engine::Routine CloseInAndEnd();

    engine::Vector3 diffPos;
    ICourseRider* playerProvider = nullptr;
    bool riderIsObject = false;
    std::weak_ptr<const void> riderLife;
    bool riderConnected = false;
    bool approachOnActivate = false;
    bool isGameOver = false;
    bool isApproach = false;
    engine::Coroutine stopCor;
    engine::Coroutine gameOverCor;
};

}  // namespace Orvik
