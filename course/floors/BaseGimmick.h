#pragma once
// An extra behaviour a level-table entry can attach to its floor (the coin groups): prepared when the
// floor is laid and told about every obstacle the floor spawns.

#include "engine/core/Component.h"

namespace Orvik {

class BaseFloor;
class MapObject;

class BaseGimmick : public engine::MonoBehaviour {
  public:
    virtual void Prepare(BaseFloor* /*myFloor*/) {}
    virtual void OnSpawnObstacle(MapObject* /*obstacle*/) {}
    virtual void Deactivate() {}

  protected:
    BaseGimmick() = default;
    BaseGimmick(const BaseGimmick& other) : engine::MonoBehaviour(other) {}
};

}  // namespace Orvik
