#pragma once
// The component on every car model: how the car's tyre traces and brake lamp fit this model, the skin's
// theme colours (the colour buttons and the crash smoke use them), the idling bounce while it drives, and
// the switch into a garage preview.

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "framework/core/MapObject.h"

namespace engine {
class AudioClip;
class MeshRenderer;
}  // namespace engine

namespace Orvik {

class CarSkin : public MapObject {
  public:
    // The render layer only the garage's preview cameras draw.
    static constexpr const char* PreviewLayer = "UI Obj";

    CarSkin() = default;
    CarSkin(const CarSkin& other)
        : MapObject(other),
          traceTrailWidth(other.traceTrailWidth),
          distanceOfTire(other.distanceOfTire),
          isShowTailLump(other.isShowTailLump),
          tailLumpPos(other.tailLumpPos),
          themaColor(other.themaColor),
          engineSound(other.engineSound) {}

    float TraceTrailWidth() const { return traceTrailWidth; }
    float DistanceOfTire() const { return distanceOfTire; }
    bool IsShowTailLump() const { return isShowTailLump; }
    engine::Vector3 TailLumpPos() const { return tailLumpPos; }
    const engine::Gradient& ThemaColor() const { return themaColor; }
    // The first colour key of the theme, white when it has none.
    engine::Color ThemaBaseColor() const;

    // Draws the model on the preview layer only, without shadows.
    void BecomeReplica();
    void BecomeShadow() {}
    void BecomeNormal() {}
    // A crash stops the bounce and leaves the wreck where it is.
    void Deactivate() override;
    bool IsIdling() const { return idlingCor.IsRunning(); }
    const std::vector<engine::MeshRenderer*>& RendererList() const { return rendererTransList; }

    // Every mesh renderer below `obj` (its own excluded), depth-first.
    static void GetChildren(engine::GameObject* obj, std::vector<engine::MeshRenderer*>& allChildren);

    // Designer values, set on each model.
    float traceTrailWidth = 0.1f;
    float distanceOfTire = 0.4f;
    bool isShowTailLump = true;
    engine::Vector3 tailLumpPos;
    engine::Gradient themaColor;
    // The engine loop of this car's class; none keeps the car's own.
    engine::AudioClip* engineSound = nullptr;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    engine::Routine Idling();

    engine::Coroutine idlingCor;
    std::vector<engine::MeshRenderer*> rendererTransList;
};

}  // namespace Orvik
