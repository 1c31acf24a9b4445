/*
 * Sets up the camera object in two steps: Build adds the components and the starting pose, and
 * FollowCar later connects the tracker to a car. FollowCar finds the tracker that Build added, so
 * Build has to run first.
 */
#include "content/camera/CameraRig.h"

#include "camera/CameraAction.h"
#include "camera/CameraProvider.h"
#include "camera/TargetTrackingCamera.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "player/core/PlayerProvider.h"

namespace content {

void CameraRig::Build(engine::GameObject* camera) {
    // An existing camera component is reused, so the object may already have one.
    auto* cam = camera->GetComponent<engine::Camera>();
    if (!cam) cam = camera->AddComponent<engine::Camera>();
    cam->fieldOfView = kFieldOfView;
    camera->transform()->SetPosition({0, kHeight, kBehind});
    camera->transform()->SetRotation(engine::Quaternion::Euler(kPitch, 0, 0));
    auto* tracker = camera->AddComponent<Orvik::TargetTrackingCamera>();
    tracker->trackType = Orvik::TargetTracker::TrackType::DiffSync;
    tracker->trackMethod = Orvik::TargetTracker::TrackMethod::Lerp;
    // The camera keeps looking down the course; turning with the car would tip it level.
    tracker->isSyncDirection = false;
    tracker->playTracking = true;
    camera->AddComponent<Orvik::CameraAction>();
    camera->AddComponent<Orvik::CameraProvider>()->UpdateTracker(tracker);
}

void CameraRig::FollowCar(engine::GameObject* camera, Orvik::PlayerProvider* car) {
    auto* tracker = camera ? camera->GetComponent<Orvik::TargetTrackingCamera>() : nullptr;
    // Without a camera, a tracker or a car, the call changes nothing.
    if (!tracker || !car) return;
    tracker->SetPlayerProvider(car);
    // The handler holds a reference that it tests on each call, because it may be run after the
    // car is gone.
    engine::Ref<Orvik::PlayerProvider> carRef(car);
    tracker->onFrameOutAction += [carRef] {
        if (carRef) carRef->OnFrameOut();
    };
}

}  // namespace content
