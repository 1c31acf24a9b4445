#pragma once
// Base of every interface widget: a component on a rectangle of the canvas that can be brought up and
// taken down, and that animates its position, scale and rotation along curves set in the scene. A new
// animation of a kind stops the running one of that kind (whose finishing callback then never runs);
// animations of different kinds run side by side. Zero or negative durations finish on the next frame.

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/parts/TimedDriver.h"

namespace Orvik {

class UiParts : public engine::MonoBehaviour {
  public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using Callback = std::function<void()>;

    float Width() const { return width; }
    float Height() const { return height; }
    bool IsActive() const { return isActive; }

    Vector3 MyPos() const;
    Vector2 MyAnchoredPos() const;
    Vector3 LocalScale() const;
    engine::RectTransform* RectTrans() const { return rectTrans.get(); }

    virtual void Show() {}
    virtual void Hide() {}
    virtual void ChangeColor(engine::Color /*color*/) {}
    // Brings the widget up when CanActivate agrees: its object becomes active, then OnActivate.
    virtual void Activate();
    virtual bool CanActivate() { return true; }
    // OnDeactivate, then its object becomes inactive.
    virtual void Deactivate();
    virtual void OnActivate() { isActive = true; }
    virtual void OnDeactivate() { isActive = false; }

    // Moves under another node, keeping the world placement.
    void SetParent(engine::Transform* parent);
    void ChangeSize(Vector2 newSize);

    // Anchored position from the current one to `idealPos` along the given curve.
    void MovePosition(const engine::AnimationCurve& animationCurve, Vector2 idealPos, float duration,
                      Callback onFinish = {});
    // Jumps to `startPos`, then moves to `idealPos` along movementCurve.
    void MovePosition(Vector2 startPos, Vector2 idealPos, float duration, Callback onFinish = {});
    // Immediate, in world (screen) coordinates: (x, y, 0).
    void MovePosition(Vector3 idealPos);
    // Immediate, as an anchored position.
    void MovePositionOnAnchor(Vector2 idealPos);

    void ChangeScale(Vector3 idealScale, float duration, Callback onFinish = {});
    void ChangeScale(Vector3 startScale, Vector3 endScale, float duration, Callback onFinish = {});
    void ChangeScale(Vector3 idealScale);

    // Euler angles from the current ones to (current x, current y, idealDeg).
    void Rotate(const engine::AnimationCurve& animationCurve, float idealDeg, float duration,
                Callback onFinish = {});
    void Rotate(Vector3 idealAngle);

    void OnCloned(const engine::CloneMap& map) override;

    // Scene values.
    bool hideOnAwake = false;
    engine::AnimationCurve movementCurve = TimedDriver::Linear();
    engine::AnimationCurve scaleCurve = TimedDriver::Linear();
    engine::AnimationCurve rotationCurve = TimedDriver::Linear();

  protected:
    UiParts() = default;
    UiParts(const UiParts&) = default;

    // The creation hook: takes the rectangle and its size, marks the widget up, hides it if asked.
    void Awake() override;

    // Stops `handle` if it runs and starts the driver in its place.
    void Restart(engine::Coroutine& handle, float duration, const engine::AnimationCurve& curve,
                 TimedDriver::Step step, Callback onFinish);

    float width = 0, height = 0;
    bool isActive = false;
    engine::Ref<engine::RectTransform> rectTrans;
    Vector2 startPos, endPos;
    engine::Coroutine movementCor;
    Vector3 startScale, endScale;
    engine::Coroutine scaleCor;
    Vector3 startAngle, endAngle;
    engine::Coroutine rotationCor;
};

}  // namespace Orvik
