#pragma once
// The praise that pops up over the car when it collects the last coin of a praised group: a word that
// rises, swells and fades while facing the camera, a burst of sparkles and a chime. Pooled; it goes
// back to its pool when the sparkles are over.

#include "camera/TargetTracker.h"
#include "camera/effects/BaseEffect.h"

namespace engine {
class AudioClip;
}

namespace Orvik {

class Billboard;
class WorldText;

class PraiseEffect : public BaseEffect {
  public:
    using BaseEffect::PlayEffect;
    PraiseEffect() = default;
    PraiseEffect(const PraiseEffect& other) : BaseEffect(other), praiseSE(other.praiseSE) {}
    void OnCloned(const engine::CloneMap& map) override;

    void PlayEffect(Vector3 position) override;

    WorldText* PhraseText() const { return phraseText.get(); }
    TargetTracker* Tracker() const { return targetTracker.get(); }

    // Template value: the chime, owned by the resources.
    engine::AudioClip* praiseSE = nullptr;

    static constexpr Vector3 kTrackOffset{0, 0.5f, 0};
    static constexpr float kVolume = 0.6f;

  protected:
    void Awake() override;

  private:
    void HidePhrase();
    engine::Routine LateAct();

    engine::Ref<TargetTracker> targetTracker;
    engine::Ref<WorldText> phraseText;
    engine::Ref<Billboard> billboard;
    engine::Coroutine lateAct;
};

}  // namespace Orvik
