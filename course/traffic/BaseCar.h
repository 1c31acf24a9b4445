#pragma once
// A road vehicle: an obstacle that honks when it passes close to the car and takes a colour of the
// stage's enemy table for its kind.

#include "course/traffic/Obstacle.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Orvik {

class BaseCar : public Obstacle {
  public:
    BaseCar() = default;
    BaseCar(const BaseCar& other);

    // Designer values.
    engine::Ref<engine::AudioClip> hornSound;
    Vector3 initScale{1, 1, 1};
    bool isTowCoin = false;

  protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // Puts a copy of the model template under the vehicle as its colliding model.
    void UpdateModel(engine::GameObject* modelTemplate);

    engine::AudioSource* audioSource = nullptr;
};

}  // namespace Orvik
