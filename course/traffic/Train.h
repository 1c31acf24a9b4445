#pragma once
// A train across a railway: it never rolls; when it hits the car head-on it throws the car ahead of it
// and ends the run after a moment of slow motion, when it grazes the car it pushes it and ends the run.

#include "course/traffic/Obstacle.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Orvik {

class Train : public Obstacle {
  public:
    Train() = default;
    Train(const Train& other);

    void OnCrashToPlayer(engine::Transform* playerTrans) override;
    void Roll(engine::Transform* playerTrans) override;

    // Designer values.
    engine::Ref<engine::AudioClip> trainSound, hornSound;
    int id = -1;

  protected:
    void Awake() override;
    void OnActivate() override;
    void Stop(engine::Transform* oppTrans) override;
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    engine::Routine TrainCrash();

    engine::AudioSource* audioSource = nullptr;
    engine::Coroutine crashCor;
};

}  // namespace Orvik
