#pragma once
// Puts the equipped skin's model into the car object with its collider, fits the tyre traces and the
// brake lamp to it, turns the body on a crash, and keeps the revival pose (position and heading) that a
// continue restores.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "player/core/ActorModel.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace Orvik {

class CarSkin;
class MapObject;
class PlayerProvider;
class PlayerTrace;
class TailLight;

class PlayerModel : public ActorModel {
  public:
    static constexpr const char* Key = "PlayerModel";

    PlayerModel() = default;
    PlayerModel(const PlayerModel& other)
        : ActorModel(other),
          modelPath(other.modelPath),
          traceList(other.traceList),
          tailLight(other.tailLight) {}

    void Prepare(PlayerProvider* owner);
    // Replaces the model with a copy of the template; a missing template leaves the car without one.
    void UpdateModel(const engine::GameObject* modelTemplate);
    // Wears the equipped skin again (after the garage or the shop changed it).
    void ChangeModel();
    void Init() override {}
    void Activate();
    void OnBrake(float speedRate);
    void OnEndBrake(bool isMove);
    void Deactivate(MapObject* opp, float speedRate);
    void Reactivate();
    // After a fall: revive on the next cliff floor ahead.
    void OnSubmerged();
    void OnFrameOut();

    engine::GameObject* Model() const { return model.get(); }
    engine::Transform* MyModelTrans() const;
    CarSkin* MyCarSkin() const { return currentCarSkin.get(); }
    engine::Vector3 PrevPos() const { return prevPos; }
    engine::Vector3 PrevForward() const { return prevForward; }
    // False after a fall with no cliff ahead to revive on.
    bool CanRevive() const { return canRevive; }
    bool HasWreckCollider() const { return static_cast<bool>(boxCollider); }

    // The template worn when there is no skin catalogue (tests, tools).
    std::string modelPath = "Models/Player";
    // Scene values: the trail pairs fitted to each skin, and the brake lamps.
    std::vector<engine::Ref<PlayerTrace>> traceList;
    engine::Ref<TailLight> tailLight;

    void OnCloned(const engine::CloneMap& map) override;

  private:
    void SavePose();

    PlayerProvider* provider = nullptr;
    const engine::GameObject* CurrentTemplate() const;
    bool ShowsTailLamp() const;

    engine::Ref<engine::GameObject> model;
    engine::Ref<CarSkin> currentCarSkin;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Vector3 prevPos;
    engine::Vector3 prevForward{0, 0, 1};
    bool canRevive = true;
};

}  // namespace Orvik
