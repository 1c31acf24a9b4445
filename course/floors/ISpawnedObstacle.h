#pragma once
// What a floor needs of the traffic it spawns: after placing and turning the object, the floor hands it
// itself, the distance to travel and the speed factor. The obstacle kinds implement it.

namespace Orvik {

class BaseFloor;

class ISpawnedObstacle {
  public:
    virtual ~ISpawnedObstacle() = default;
    virtual void Init(BaseFloor* floor, float distance, float speedRate) = 0;
};

}  // namespace Orvik
