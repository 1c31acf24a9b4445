#pragma once
// A road vehicle: an obstacle that honks when it passes close to the car and takes a colour of the
// stage's enemy table for its kind.

#include <vector>

#include "course/traffic/Obstacle.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Orvik {

class ObstacleLight;

class BaseCar : public Obstacle {
  public:
    BaseCar() = default;
    BaseCar(const BaseCar& other);

    void Lanch() override;
    void OnCrashBarrier(Vector3 centerPos) override;
    const std::vector<ObstacleLight*>& Lights() const { return lights; }

    // Designer values.
    engine::Ref<engine::AudioClip> hornSound;
    Vector3 initScale{1, 1, 1};
    bool isTowCoin = false;

  protected:
    void Awake() override;
    void Start() override;
    void OnActivate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // Puts a copy of the model template under the vehicle as its colliding model.
    void UpdateModel(engine::GameObject* modelTemplate);

    void UpdateLights(bool isShow);

    engine::AudioSource* audioSource = nullptr;
    std::vector<ObstacleLight*> lights;
};

}  // namespace Orvik
