#pragma once
// What a level-crossing alarm needs of the railway it stands beside: send the next train.

namespace Orvik {

class ITrainRoad {
  public:
    virtual ~ITrainRoad() = default;
    virtual void SpawnTrain() = 0;
};

}  // namespace Orvik
