/*
 * Keeps the list of enabled cameras, picks the main one from it, and converts points between
 * world, viewport and screen. Screen conversions go through viewport space, which is where the
 * camera's rect and optional offscreen size come in. World to viewport uses the matrices, while
 * the way back is built from the transform and the field of view, so a change to the projection
 * has to be made in both.
 */
#include "engine/core/Camera.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SwapRegistry.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> registry;
    return registry;
}

// Scene objects are numbered as they are made, so the lowest number is the first in the scene.
bool MadeBefore(const Camera* a, const Camera* b) {
    return a->gameObject()->GetInstanceID() < b->gameObject()->GetInstanceID();
}
}  // namespace

void Camera::JoinRegistries() {
    JoinSwapRegistry(Registry(), this, registryIndex_);
}

void Camera::LeaveRegistries() {
    LeaveSwapRegistry(Registry(), this, registryIndex_, [](Camera* m) -> int& { return m->registryIndex_; });
}

// The list holds raw pointers, so the camera must be out of it before its memory goes. In a
// destructor the virtual call resolves to this class's version.
Camera::~Camera() {
    LeaveRegistries();
}

const std::vector<Camera*>& Camera::Enabled() {
    return Registry();
}

// Asked for every frame by several systems: it looks only at the enabled cameras.
Camera* Camera::main() {
    if (!Runtime::Current()) return nullptr;
    static const std::string mainTag = "MainCamera";
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled() || c->isPendingDestroy()) continue;
        // A tagged camera beats an untagged one whatever their age: with untagged object 5 and
        // tagged objects 9 and 12, the camera on 9 wins.
        if (c->gameObject()->CompareTag(mainTag)) {
            if (!tagged || MadeBefore(c, tagged)) tagged = c;
        } else if (!first || MadeBefore(c, first)) {
            first = c;
        }
    }
    return tagged ? tagged : first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The list has no dependable order, so the result is sorted by object number, not by depth.
    std::sort(out.begin(), out.end(), MadeBefore);
    return out;
}

float Camera::pixelWidth() const {
    float w = targetWidth > 0 ? static_cast<float>(targetWidth) : static_cast<float>(Screen::width());
    return w * rect.width;
}

float Camera::pixelHeight() const {
    float h = targetHeight > 0 ? static_cast<float>(targetHeight) : static_cast<float>(Screen::height());
    return h * rect.height;
}

float Camera::aspect() const {
    float h = pixelHeight();
    return h > 0 ? pixelWidth() / h : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Unit scale is used so that scaling the camera's object does not distort the view.
    Matrix4x4 camToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    return Matrix4x4::Scale({1, 1, -1}) * camToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the visible height: 5 on a 540 x 960 view shows 10 units by
        // 5.625.
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    // This is depth along the view direction, not the straight-line distance, and it is negative
    // behind the camera. Callers should test it, since x and y alone do not tell front from back.
    float distance = Vector3::Dot(world - t->position(), t->forward());
    Vector4 clip = projectionMatrix() * (worldToCameraMatrix() * Vector4(world, 1.0f));
    // Dividing by zero has no answer here, so the centre of the view stands in.
    if (clip.w == 0.0f) return {0.5f, 0.5f, distance};
    return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, distance};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    float sw = targetWidth > 0 ? static_cast<float>(targetWidth) : static_cast<float>(Screen::width());
    float sh = targetHeight > 0 ? static_cast<float>(targetHeight) : static_cast<float>(Screen::height());
    // On a 540 pixel wide screen, rect.x = 0.5 and rect.width = 0.5 put v.x = 0.5 at 270 + 135 =
    // 405.
    return {rect.x * sw + v.x * pixelWidth(), rect.y * sh + v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    float sw = targetWidth > 0 ? static_cast<float>(targetWidth) : static_cast<float>(Screen::width());
    float sh = targetHeight > 0 ? static_cast<float>(targetHeight) : static_cast<float>(Screen::height());
    float pw = pixelWidth(), ph = pixelHeight();
    return {pw > 0 ? (s.x - rect.x * sw) / pw : 0, ph > 0 ? (s.y - rect.y * sh) / ph : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform* t = transform();
    // In perspective the visible height grows with distance: 60 degrees at z = 10 gives a half
    // height of about 5.77. At z = 0 every point falls on the camera's position.
    float halfH = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float halfW = halfH * aspect();
    return t->position() + t->right() * ((v.x * 2.0f - 1.0f) * halfW) +
           t->up() * ((v.y * 2.0f - 1.0f) * halfH) + t->forward() * v.z;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    // The incoming z is ignored: rays start on the near plane. In perspective the direction is
    // taken from the camera to that point, so nearClipPlane must not be 0.
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform()->forward());
    return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

}  // namespace engine
