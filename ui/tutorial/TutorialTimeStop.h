#pragma once
// The lesson's trigger before the busy road: a player still holding the screen when the car reaches it
// sees time fade to a standstill and the scene darken until the finger is lifted; then time runs again
// at once and the road is released, while the game's interface spells out what to do ("2. Release").
// A player not touching the screen gets the release straight away.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace Orvik {

class DirectionalLight;
class TutorialSpot;
class TutorialStop;

class TutorialTimeStop : public engine::MonoBehaviour {
  public:
    TutorialTimeStop() = default;
    TutorialTimeStop(const TutorialTimeStop& other)
        : engine::MonoBehaviour(other), myRoad(other.myRoad), spot(other.spot), canUse(other.canUse) {}
    void OnCloned(const engine::CloneMap& map) override;

    // The release without the stop (the player has shown the rule already).
    void NeedlessTimeStop();
    bool IsStopping() const { return cor.IsRunning(); }

    // Template values.
    engine::Ref<TutorialStop> myRoad;
    engine::Ref<TutorialSpot> spot;
    bool canUse = true;

    // The caption on the game's interface shown while time stands still (a text part, kept hidden).
    static constexpr const char* kCaptionName = "TutorialCaption";
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kHideSpotDelay = 0.1f;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    void Release();
    void DisableTrigger();
    void ShowCaption(bool show);
    engine::Routine TimeStop();

    engine::Ref<DirectionalLight> myLight;
    engine::Coroutine cor;
};

}  // namespace Orvik
