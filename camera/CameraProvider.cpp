/*
 * Ties the camera, its actions and its tracker together at Awake and answers view queries from
 * them. The frame edges and the centre all come from ViewportToWorld, with (0,0) as the bottom
 * left and (1,1) as the top right. Without a camera the conversions return zero, and without an
 * action component or tracker those calls do nothing.
 */
#include "camera/CameraProvider.h"

#include "engine/core/GameObject.h"

namespace Orvik {

void CameraProvider::Awake() {
    // When the instance check fails, nothing below is looked up and the references stay as they
    // were.
    if (!CheckInstance()) return;
    mainCamera = GetComponent<engine::Camera>();
    action = GetComponent<CameraAction>();
    if (!action) action = gameObject()->AddComponent<CameraAction>();
    // A tracker handed over earlier through UpdateTracker is kept.
    if (!tracker) tracker = GetComponent<TargetTracker>();
}

engine::Vector3 CameraProvider::ViewportToWorld(Vector2 viewPoint) const {
    if (!mainCamera) return Vector3::zero();
    return mainCamera->ViewportToWorldPoint({viewPoint.x, viewPoint.y, 0});
}

engine::Vector2 CameraProvider::GetWorldPos(Vector2 viewPoint) const {
    const Vector3 p = ViewportToWorld(viewPoint);
    return {p.x, p.y};
}

engine::Vector3 CameraProvider::GetScreenPos(Vector3 worldPos) const {
    return mainCamera ? mainCamera->WorldToScreenPoint(worldPos) : Vector3::zero();
}

engine::Vector3 CameraProvider::GetViewportPos(Vector3 worldPos) const {
    return mainCamera ? mainCamera->WorldToViewportPoint(worldPos) : Vector3::zero();
}

float CameraProvider::GetBottomFramePos() const {
    return ViewportToWorld({0, 0}).y;
}
float CameraProvider::GetTopFramePos() const {
    return ViewportToWorld({1, 1}).y;
}
float CameraProvider::GetLeftFramePos() const {
    return ViewportToWorld({0, 0}).x;
}
float CameraProvider::GetRightFramePos() const {
    return ViewportToWorld({1, 1}).x;
}
engine::Vector2 CameraProvider::GetCenterPos() const {
    return GetWorldPos({0.5f, 0.5f});
}

bool CameraProvider::CheckUpFrameOut(float y, float margin) const {
    // The limit itself still counts as inside: with the top at 5 and a margin of 1, y = 6 gives
    // false and 6.5 gives true.
    return GetTopFramePos() + margin < y;
}

void CameraProvider::PlayAction(CameraFunctionType type) {
    if (action) action->PlayAction(type);
}
void CameraProvider::PlayAction(CameraFunctionType type, std::span<const float> conditions) {
    if (action) action->PlayAction(type, conditions);
}
void CameraProvider::StopAction(CameraFunctionType type) {
    if (action) action->StopAction(type);
}

void CameraProvider::UpdateIsTracking(bool isTrack) {
    if (TargetTracker* t = Tracker()) t->UpdateIsTrack(isTrack);
}

}  // namespace Orvik
