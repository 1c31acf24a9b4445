#pragma once
// The river that crosses a floor: the car that drives into its water goes under, once, and the run ends.
// The water then lets the car sink through until the side is laid again.

#include "course/floors/BaseSide.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace Orvik {

class MapModel;

class Waterway : public BaseSide {
  public:
    Waterway() = default;
    Waterway(const Waterway& other);

    bool IsSubmerged() const { return isSubmerged; }

    // Designer values.
    engine::Ref<MapModel> waterModel;
    engine::Ref<engine::ParticleSystem> splashEffect;
    engine::Ref<engine::AudioClip> splashSound;

  protected:
    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnActivate() override;
    void OnHittedEnter(engine::Transform* other) override;

  private:
    bool isSubmerged = false;
    engine::AudioSource* audioSource = nullptr;
};

}  // namespace Orvik
