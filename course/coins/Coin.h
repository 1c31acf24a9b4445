#pragma once
// A coin floating over the course. Driving through it collects it: a small sparkle pops, a chime plays,
// the run's coins go up by 2 (20 for a big coin) and its group hears of it. Coins are pooled; a collected
// or retired coin goes back to its pool.

#include "camera/TargetTrackerCorutine.h"
#include "framework/core/MapObject.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

namespace Orvik {

class CoinSpawner;

class Coin : public MapObject {
  public:
    enum class Type : int { Normal = 0, Big = 1 };

    Coin() = default;
    Coin(const Coin& other)
        : MapObject(other), getSE(other.getSE), getBigSE(other.getBigSE), rollSpeed(other.rollSpeed) {}

    using MapObject::Activate;
    // Joins a group with its kind, then comes up.
    void Activate(CoinSpawner* spawner, Type type);
    // Rides along with an obstacle, `diffDistance` from its node.
    void StartTrack(const engine::Transform* target, Vector3 diffDistance);
    void StopTrack();
    bool IsTracking() const { return targetTracker.IsTracking(); }

    Type MyType() const { return myType; }
    CoinSpawner* MySpawner() const { return mySpawner; }

    // Template values: the pick-up chimes (owned by the resources) and the spin in degrees per second.
    engine::AudioClip* getSE = nullptr;
    engine::AudioClip* getBigSE = nullptr;
    int rollSpeed = 60;

    static constexpr int kCoinValue = 2;
    static constexpr int kBigCoinValue = 20;
    static constexpr float kVolume = 0.4f;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    CoinSpawner* mySpawner = nullptr;
    Type myType = Type::Normal;
    TargetTrackerCorutine targetTracker;
};

}  // namespace Orvik
