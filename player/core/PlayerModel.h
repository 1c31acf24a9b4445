#pragma once
// Puts the car's model into the car object with its collider, turns the body on a crash, and keeps the
// revival pose (position and heading) that a continue restores.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "player/core/ActorModel.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace Orvik {

class MapObject;
class PlayerProvider;

class PlayerModel : public ActorModel {
  public:
    static constexpr const char* Key = "PlayerModel";

    PlayerModel() = default;
    PlayerModel(const PlayerModel& other) : ActorModel(other), modelPath(other.modelPath) {}

    void Prepare(PlayerProvider* owner);
    // Replaces the model with a copy of the template; a missing template leaves the car without one.
    void UpdateModel(const engine::GameObject* modelTemplate);
    void Init() override {}
    void Deactivate(MapObject* opp, float speedRate);
    void Reactivate();
    // After a fall: revive on the next cliff floor ahead.
    void OnSubmerged();
    void OnFrameOut();

    engine::GameObject* Model() const { return model.get(); }
    engine::Transform* MyModelTrans() const;
    engine::Vector3 PrevPos() const { return prevPos; }
    engine::Vector3 PrevForward() const { return prevForward; }
    // False after a fall with no cliff ahead to revive on.
    bool CanRevive() const { return canRevive; }
    bool HasWreckCollider() const { return static_cast<bool>(boxCollider); }

    // Designer value: the model template (the chosen car skin's, once skins exist).
    std::string modelPath = "Models/Player";

  private:
    void SavePose();

    PlayerProvider* provider = nullptr;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Vector3 prevPos;
    engine::Vector3 prevForward{0, 0, 1};
    bool canRevive = true;
};

}  // namespace Orvik
