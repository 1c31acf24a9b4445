#pragma once
// The level-crossing alarm beside a railway: in a cycle it flashes its lamps, rings the bell (and the
// rumble of the coming train) when the car is near, then sends a train along the railway.

#include "course/traffic/ITrainRoad.h"
#include "framework/core/MapObject.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Orvik {

class Lamp;

class CrossingAlarm : public MapObject {
  public:
    CrossingAlarm() = default;
    CrossingAlarm(const CrossingAlarm& other);

    void StopAlart();
    bool IsAlarming() const { return cor.IsRunning(); }
    Lamp* MyLamp() const { return lamp; }

    // Designer values.
    engine::Ref<engine::AudioClip> alartSound, trainSound;
    float maxDuration = 7;

  protected:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    engine::Routine Alarm(float cyclePause);
    engine::Routine RumbleAfter(float seconds);
    void PlayNear(engine::AudioClip* clip);

    Lamp* lamp = nullptr;
    ITrainRoad* trainRoad = nullptr;
    engine::AudioSource* audioSource = nullptr;
    engine::Coroutine cor;
    engine::Coroutine rumbleCor;
};

}  // namespace Orvik
