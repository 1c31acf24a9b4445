#pragma once
// The camera and its world / screen / viewport conversions. This math lives here, not in the renderer,
// because game rules use it headless too (frame-out, captions).
// Screen points are pixels, origin bottom-left, z the distance in front of the camera; viewport points
// are 0..1, origin bottom-left.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Behaviour {
  public:
    Camera() = default;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool clearColor = true;  // false: draw over what lower-depth cameras drew (depth is still cleared)
    uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0;
    Rect rect{0, 0, 1, 1};  // normalised viewport
    // Draws into an offscreen target of this size instead of the screen (the garage preview).
    int targetTextureId = -1;
    int targetWidth = 0, targetHeight = 0;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();
    static std::vector<Camera*> allCameras();
    // The enabled cameras on active objects, in no particular order: kept as they switch on and off.
    static const std::vector<Camera*>& Enabled();

    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;

    // View space is right-handed with the camera looking down -z, as GL expects.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    ~Camera() override;

  private:
    void JoinRegistries() override;
    void LeaveRegistries() override;
    int registryIndex_ = -1;
};

}  // namespace engine
